#pragma once

#include "retouch/effects/by_example/enhance_by_example_dialog.h"

namespace tessaly {

class CDlgAdjustByExample : public CDlgEnhanceByExample {
public:
    explicit CDlgAdjustByExample(CPicture& picture, QWidget* parent = nullptr);
};

class CDlgSpecialEffectsByExample : public CDlgEnhanceByExample {
public:
    explicit CDlgSpecialEffectsByExample(CPicture& picture, QWidget* parent = nullptr);
};

} // namespace tessaly
