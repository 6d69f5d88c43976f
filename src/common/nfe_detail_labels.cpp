#include "common/nfe_detail_labels.h"

namespace vel {

namespace {
NfeDetailLabels& stored() {
    static NfeDetailLabels labels;
    return labels;
}
}  // namespace

const NfeDetailLabels& nfeDetailLabels() {
    return stored();
}

void publishNfeDetailLabels(const NfeDetailLabels& labels) {
    stored() = labels;
}

}  // namespace vel
