// Test aid that records help requests; see ui/HelpRecorder.h.
#include "ui/HelpRecorder.h"

namespace ui {

HelpRecorder::HelpRecorder()
{
    m_previous = setHelpHandler([this](const HelpRequest& request) { m_requests.push_back(request); });
}

HelpRecorder::~HelpRecorder()
{
    setHelpHandler(std::move(m_previous));
}

} // namespace ui
