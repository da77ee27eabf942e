/*
 * Runs a scene change behind a loading screen. Execute shows the screen and starts LoadingTime,
 * which fades in, fires the begin callbacks, loads the scene while the bar fills, fades out, fires
 * the end callbacks and hides the screen. Without the splash screen it does the switch at once,
 * with no fade. Callbacks have to be registered before Execute, since the routine takes the begin
 * list as it runs.
 */
#include "core/LoadingManager.h"

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Time.h"

void LoadingManager::Event::Invoke() const {
    // A copy, so a callback that subscribes or switches scenes does not disturb the walk.
    const std::map<int, Callback> calls = subscribers;
    // The map is ordered by id, so callbacks run in the order they subscribed. One removed during
    // the walk is still called, as it remains in the copy.
    for (const auto& [id, fn] : calls) {
        if (fn) fn();
    }
}

// Replaces all earlier subscribers on both lists, including those added through AddOnBeginLoading
// and AddOnEndLoading; an empty callback just leaves its list cleared.
void LoadingManager::RegisterEvent(Callback onBegin, Callback onEnd) {
    _OnBeginLoading.subscribers.clear();
    _OnEndLoading.subscribers.clear();
    if (onBegin) AddOnBeginLoading(std::move(onBegin));
    if (onEnd) AddOnEndLoading(std::move(onEnd));
}

int LoadingManager::AddOnBeginLoading(Callback callback) {
    const int id = _OnBeginLoading.next++;
    _OnBeginLoading.subscribers.emplace(id, std::move(callback));
    return id;
}

void LoadingManager::RemoveOnBeginLoading(int subscription) { _OnBeginLoading.subscribers.erase(subscription); }

int LoadingManager::AddOnEndLoading(Callback callback) {
    const int id = _OnEndLoading.next++;
    _OnEndLoading.subscribers.emplace(id, std::move(callback));
    return id;
}

void LoadingManager::RemoveOnEndLoading(int subscription) { _OnEndLoading.subscribers.erase(subscription); }

float LoadingManager::Alpha() const {
    const engine::CanvasGroup* group = _CanvasGroup.get();
    return group ? group->alpha() : alpha_;
}

// The value is also kept in alpha_, so the fade loops still advance and end when there is no
// canvas group.
void LoadingManager::SetAlpha(float alpha) {
    alpha_ = alpha;
    if (engine::CanvasGroup* group = _CanvasGroup.get()) group->SetAlpha(alpha);
}

void LoadingManager::SetFill(float fill) {
    if (engine::Image* bar = image_process_bar_loading.get()) bar->SetFillAmount(fill);
}

LoadingManager* LoadingManager::Execute(const std::string& sceneLoad, bool isFade, bool isUseSplashScreen,
                                        const std::string& message) {
    // LoadingTime deactivates the object when it finishes, so each run has to activate it again.
    gameObject()->SetActive(true);
    if (engine::Text* info = UILoadingInformation.get()) info->SetText(message);
    SetAlpha(0.f);
    StartRoutine(LoadingTime(sceneLoad, isFade, isUseSplashScreen));
    return this;
}

// The scene name is taken by value because the coroutine outlives the call: a reference could
// dangle after the first co_await.
engine::Routine LoadingManager::LoadingTime(std::string sceneLoad, bool isFade, bool isUseSplashScreen) {
    SetFill(0.f);
    if (!isUseSplashScreen) {
        // The list is emptied before the callbacks run, so begin callbacks fire for one load only,
        // and one added during the walk waits for the next load. The end list is not emptied here.
        Event begin = std::move(_OnBeginLoading);
        _OnBeginLoading = Event{};
        begin.Invoke();
        engine::SceneManager::LoadScene(sceneLoad);
        _OnEndLoading.Invoke();
        gameObject()->SetActive(false);
        co_return;
    }

    if (isFade) {
        while (Alpha() < 1.f) {
            // At 0.02 s a frame, alpha grows by 0.1, so the fade takes about ten frames.
            SetAlpha(engine::Clamp01(Alpha() + 5.f * engine::Time::smoothDeltaTime()));
            co_await engine::NextFrame{};
        }
    } else {
        co_await engine::NextFrame{};
    }

    {
        Event begin = std::move(_OnBeginLoading);
        _OnBeginLoading = Event{};
        begin.Invoke();
    }

    operation_ = engine::SceneManager::LoadSceneAsync(sceneLoad);
    timeLoading = engine::Time::time();
    if (operation_ != nullptr) {
        // Holds back the new scene until the bar has finished; the wait below therefore ends at
        // 0.9, not 1.
        operation_->allowSceneActivation = false;
        while (operation_->progress() < 0.9f) {
            SetFill(operation_->progress());
            co_await engine::NextFrame{};
        }
    }
    // Without a fade, alpha has been 0 until now; the screen must be opaque before the scene
    // switches behind it.
    SetAlpha(1.f);

    if (isFade) {
        // However fast the load, the screen stays up about one second from its start; the last
        // tenth of the bar fills over the time that remains.
        distance = engine::Clamp(timeLoading + 1.f - engine::Time::time(), 0.f, 1.f);
        time_distance = 0.f;
        while (time_distance < distance) {
            time_distance += engine::Time::deltaTime();
            // If 0.6 s remain, then after 0.3 s the bar stands at 0.3 / 0.6 * 0.1 + 0.9 = 0.95.
            // The loop is not entered when distance is 0, so there is no division by zero.
            SetFill(time_distance / distance * 0.1f + 0.9f);
            co_await engine::NextFrame{};
        }
    }

    if (operation_ != nullptr) operation_->allowSceneActivation = true;
    SetFill(1.f);
    co_await engine::NextFrame{};

    while (Alpha() > 0.f) {
        SetAlpha(engine::Clamp01(Alpha() - 5.f * engine::Time::deltaTime()));
        co_await engine::NextFrame{};
    }

    operation_ = nullptr;
    _OnEndLoading.Invoke();
    gameObject()->SetActive(false);
}
