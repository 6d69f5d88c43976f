#pragma once

namespace vel::test {

// Two own outgoing NF-e: 7001 (three items, a customer, transport with volumes) and 7002 (no item,
// no party, cancelled, referring to other documents); receivable 501 with four instalments.
void seedOutgoingNfe();

}  // namespace vel::test
