/*
 * Holds a single process-wide request: placing overwrites it whole, and reading leaves it in
 * place, with no locking.
 */
#include "documents/nfe_annex_request.h"

namespace vel::documents {

namespace {
NfeAnnexRequest& stored() {
    static NfeAnnexRequest request;
    return request;
}
}  // namespace

const NfeAnnexRequest& lastNfeAnnexRequest() {
    return stored();
}

void placeNfeAnnexRequest(const NfeAnnexRequest& request) {
    stored() = request;
}

}  // namespace vel::documents
