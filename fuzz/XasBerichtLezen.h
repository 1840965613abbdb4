// What a payroll load does between opening its input and writing: pull tokens, parse each
// "Message" element, then validate the message. Shared by the plain and compressed targets.
#pragma once

class CXmlLezer;

namespace fuzz {

void leesEnValideer(CXmlLezer& lezer);

} // namespace fuzz
