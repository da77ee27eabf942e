#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "services/Singleton.h"

// The loading screen: fades in, loads the next scene in the background while the bar fills,
// stays up about one second from the start of the load at least, then fades out.
// Keep its object persistent: the switch runs as a routine on this object across the change
// of scene. The screen's object is active only while a switch runs.
class LoadingManager : public Singleton<LoadingManager> {
public:
    using Callback = std::function<void()>;

    engine::Ref<engine::CanvasGroup> _CanvasGroup;
    engine::Ref<engine::Text> UILoadingInformation;  // optional
    engine::Ref<engine::Image> image_process_bar_loading;

    // Replaces both callbacks. The begin callback fires once per registration; the end
    // callback stays registered.
    void RegisterEvent(Callback onBegin, Callback onEnd);
    // Subscribable forms of the same two callbacks; the answer removes the subscription.
    int AddOnBeginLoading(Callback callback);
    void RemoveOnBeginLoading(int subscription);
    int AddOnEndLoading(Callback callback);
    void RemoveOnEndLoading(int subscription);

    // Shows the screen and starts the switch; answers this manager.
    LoadingManager* Execute(const std::string& sceneLoad, bool isFade, bool isUseSplashScreen,
                            const std::string& message);
    engine::Routine LoadingTime(std::string sceneLoad, bool isFade, bool isUseSplashScreen);

    // What the last switch measured (read by tests and the automation summary).
    float timeLoading = 0.f;    // game time when the load started
    float distance = 0.f;       // extra display time owed
    float time_distance = 0.f;  // extra display time spent

private:
    struct Event {
        std::map<int, Callback> subscribers;
        int next = 1;
        bool empty() const { return subscribers.empty(); }
        void Invoke() const;
    };

    float Alpha() const;
    void SetAlpha(float alpha);
    void SetFill(float fill);

    Event _OnBeginLoading;
    Event _OnEndLoading;
    engine::AsyncOperation* operation_ = nullptr;
    float alpha_ = 0.f;  // the fade when the scene gave no canvas group
};
