// Test aid: while alive, every help request is recorded instead of opening the help window.
// Restores the previous handler when destroyed.
#pragma once

#include "ui/Help.h"

#include <vector>

namespace ui {

class HelpRecorder {
public:
    HelpRecorder();
    ~HelpRecorder();
    HelpRecorder(const HelpRecorder&) = delete;
    HelpRecorder& operator=(const HelpRecorder&) = delete;

    const std::vector<HelpRequest>& requests() const { return m_requests; }
    int count() const { return static_cast<int>(m_requests.size()); }
    const HelpRequest& last() const { return m_requests.back(); }
    void clear() { m_requests.clear(); }

private:
    std::vector<HelpRequest> m_requests;
    HelpHandler m_previous;
};

} // namespace ui
