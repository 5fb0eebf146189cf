#pragma once
// Every widget of the engine, for the code that builds screens. Widgets are components that
// hold state only; the front end draws them and feeds them input.

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Dropdown.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/LayoutElement.h"
#include "engine/LayoutGroup.h"
#include "engine/Mask.h"
#include "engine/RawImage.h"
#include "engine/ScrollRect.h"
#include "engine/Toggle.h"
