#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <cassert>

namespace wg {

ComponentKindBit NewComponentKind() {
    static int next = 0;
    assert(next < 32 && "Out of component kind bits: widen ComponentKindBit");
    return ComponentKindBit{1} << next++;
}

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}

bool Component::IsActiveAndEnabled() const {
    return live_ && !destroyRequested_ && owner_ && !owner_->IsDestroyRequested();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (Engine::Current().buildDepth_ > 0) return;  // the build scope's end takes care of it
    GameObject::RefreshComponent(*this,
                                 owner_->ActiveInHierarchy() && !owner_->IsDestroyRequested());
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    if (!live_) {
        // Matches the rule that sequences end with their owner's disabling: one started on a
        // disabled component would never run.
        return {};
    }
    return Engine::Current().Sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(const SequenceHandle& handle) {
    Engine::Current().Sequences().Stop(handle);
}

void Component::StopAllSequences() {
    Engine::Current().Sequences().StopAll(*this);
}

}  // namespace wg
