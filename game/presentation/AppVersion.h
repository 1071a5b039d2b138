#pragma once
// Shows "App Version: " and the program's version in the label on its object at scene start.
#include <string>

#include "engine/core/Component.h"

class AppVersion : public wg::Component {
public:
    static std::string VersionString();

protected:
    void OnStart() override;
};
