#pragma once

#include <QString>
#include <optional>

namespace vel::documents {

// What an NF-e detail screen hands to the item or transport window it opens: its identity tag (the
// one it also leaves in OUTRO_FORM) and its keys, typed. The opener puts it in place just before
// the window is made; the window copies the keys only when it recognises the tag. A label the
// opener left empty is none.
struct NfeAnnexRequest {
    QString tag;
    std::optional<qint64> IDpRnf;
    std::optional<qint64> NR_FISCAL;
    std::optional<qint64> NR_DF;
    std::optional<qint64> PSE;
    bool operator==(const NfeAnnexRequest&) const = default;
};

// The last request placed; empty (no tag, no keys) before any.
const NfeAnnexRequest& lastNfeAnnexRequest();
void placeNfeAnnexRequest(const NfeAnnexRequest& request);

}  // namespace vel::documents
