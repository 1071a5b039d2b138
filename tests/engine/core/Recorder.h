/*
 * Adds one "name:moment" entry to a list owned by the test whenever the engine calls an overridden
 * moment, so recorders sharing a list show how their moments interleave. OnFrame also runs an
 * optional hook, after its entry is added.
 */
#pragma once
// A component that records its moments into a shared list, to assert their order.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

struct Recorder : wg::Component {
    Recorder(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    // Held by reference, so the list must outlive the component, whose OnDestroy still writes to
    // it.
    std::vector<std::string>& log;
    std::string name;
    std::function<void()> onFrame;
    int setByBuilder = 0;
    int seenOnCreate = -1;

    // Copies setByBuilder as it stands at creation, so a test can tell whether it was set before
    // OnCreate; -1 means OnCreate has not run.
    void OnCreate() override { seenOnCreate = setByBuilder, Add("create"); }
    void OnEnable() override { Add("enable"); }
    void OnDisable() override { Add("disable"); }
    void OnStart() override { Add("start"); }
    void OnFrame() override {
        Add("frame");
        if (onFrame) onFrame();
    }
    void OnFocusChanged(bool focus) override { Add(focus ? "focus" : "blur"); }
    void OnQuit() override { Add("quit"); }
    void OnDestroy() override { Add("destroy"); }
    void Add(const char* what) { log.push_back(name + ":" + what); }
};
