// Test aid: while alive, every message box the program shows is recorded instead of shown
// and answered with a preset answer. Restores the previous handler when destroyed.
#pragma once

#include "ui/MessageBox.h"

#include <deque>
#include <vector>

namespace ui {

class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // Answers given in order to the next boxes; when none is queued, the default answer.
    void queueAnswer(Answer answer) { m_answers.push_back(answer); }
    void setDefaultAnswer(Answer answer) { m_defaultAnswer = answer; }

    const std::vector<MessageBoxRequest>& messages() const { return m_messages; }
    int count() const { return static_cast<int>(m_messages.size()); }
    const MessageBoxRequest& last() const { return m_messages.back(); }
    void clear() { m_messages.clear(); }

private:
    Answer answer(const MessageBoxRequest& request);

    std::vector<MessageBoxRequest> m_messages;
    std::deque<Answer> m_answers;
    Answer m_defaultAnswer = Answer::Ok;
    MessageBoxHandler m_previous;
};

} // namespace ui
