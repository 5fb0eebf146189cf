#pragma once
// The responsible gaming page of the sub-settings: fetched from the server each time it opens, its
// title shown as the server sends it and its description as rich text.

#include "account/InfoTextPage.h"

class ResponsibleGameing : public InfoTextPage {
public:
    TitleDescription td;

    void CallResonsibleGaming();
    void ProcessEventResponseData(const EventResponse<TitleDescription>& response);

protected:
    void OnEnable() override;
};
