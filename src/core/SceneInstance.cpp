/*
 * Starts loading its scene on the first Update and ignores later calls.
 */
#include "core/SceneInstance.h"

#include "core/LoadingManagerExtension.h"

void SceneInstance::Update() {
    if (started_) return;
    started_ = true;
    LoadingManagerExtension::ExecuteLoading(SceneId);
}
