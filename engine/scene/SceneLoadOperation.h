#pragma once
// A scene load in progress: progress rises to 0.9 over the configured frames and stays there while
// allowSceneActivation is false; once allowed, the scene is activated in the frame's scene phase and the
// operation is done.
#include "engine/time/AsyncOperation.h"

namespace engine {

class SceneLoadOperation : public AsyncOperation {
public:
    explicit SceneLoadOperation(int buildIndex) : buildIndex_(buildIndex) {}

    bool allowSceneActivation = true;
    int buildIndex() const { return buildIndex_; }

private:
    friend class SceneManager;
    int buildIndex_;
    int frames_ = 0;
};

}  // namespace engine
