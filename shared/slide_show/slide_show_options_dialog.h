#pragma once

#include "shared/slide_show/slide_props.h"

namespace tessaly {

/// The "Slide Show Options" dialog. Only OK changes `props`, and answers true.
bool DoSlideShowOptions(CSlideProps& props, const CFieldNameMap& names, QWidget* parent = nullptr);

} // namespace tessaly
