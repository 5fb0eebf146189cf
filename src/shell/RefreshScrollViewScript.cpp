/*
 * Finds a scroll view below the node unless one was assigned, then moves it to the chosen end on
 * each enable.
 */
#include "shell/RefreshScrollViewScript.h"

#include "engine/Node.h"
#include "engine/ScrollRect.h"
#include "shell/MyExtension.h"

void RefreshScrollViewScript::Awake() {
    if (scrollRect == nullptr) {
        scrollRect = GetComponentInChildren<engine::ScrollRect>();
    }
}

void RefreshScrollViewScript::OnEnable() {
    RefreshScroll();
}

// A scrollRect that is still null is passed on as it is; MyExtension skips it.
void RefreshScrollViewScript::RefreshScroll() {
    if (scrollToBottom) {
        MyExtension::ScrollToBottom(scrollRect);
    } else {
        MyExtension::ScrollToTop(scrollRect);
    }
}
