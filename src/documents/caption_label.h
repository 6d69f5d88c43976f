#pragma once

#include "common/ui/caption_label.h"

namespace vel::documents {

using CaptionLabel = vel::CaptionLabel;

}  // namespace vel::documents
