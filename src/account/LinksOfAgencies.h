#pragma once
// The links of other agencies page of the sub-settings: fetched from the server each time it opens, its
// title shown as the server sends it and its description as rich text.

#include "account/InfoTextPage.h"

class LinksOfAgencies : public InfoTextPage {
public:
    TitleDescription td;

    void CallLinksOfOtherAgencies();
    void ProcessEventData(const EventResponse<TitleDescription>& response);

protected:
    void OnEnable() override;
};
