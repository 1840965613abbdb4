// Test aid that records message boxes instead of showing them.
#include "ui/MessageRecorder.h"

namespace ui {

MessageRecorder::MessageRecorder()
{
    m_previous = setMessageBoxHandler([this](const MessageBoxRequest& r) { return answer(r); });
}

MessageRecorder::~MessageRecorder()
{
    setMessageBoxHandler(std::move(m_previous));
}

Answer MessageRecorder::answer(const MessageBoxRequest& request)
{
    m_messages.push_back(request);
    if (m_answers.empty())
        return m_defaultAnswer;
    const Answer a = m_answers.front();
    m_answers.pop_front();
    return a;
}

} // namespace ui
