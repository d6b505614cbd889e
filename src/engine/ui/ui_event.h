#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners of a widget event (a button's click, a slider's new value). Listeners run
// in the order they were added; those added or removed while the event runs take effect from the
// next time, so a listener may remove itself or close the page that holds the widget.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns a handle for RemoveListener.
    int AddListener(Listener listener) {
        m_listeners.push_back({++m_lastHandle, std::move(listener)});
        return m_lastHandle;
    }
    bool RemoveListener(int handle) {
        for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it) {
            if (it->first == handle) {
                m_listeners.erase(it);
                return true;
            }
        }
        return false;
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    size_t listenerCount() const { return m_listeners.size(); }

    void Invoke(Args... args) const {
        auto listeners = m_listeners;
        for (auto& entry : listeners)
            entry.second(args...);
    }

private:
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_lastHandle = 0;
};

}  // namespace engine
