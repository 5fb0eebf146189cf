#pragma once
// The support page of the sub-settings: fetched from the server each time it opens, its
// title shown in capitals and its description as rich text.

#include "account/InfoTextPage.h"

class SupportPanel : public InfoTextPage {
public:
    TitleDescription td;

    void CallSupportevent();
    void ProcessEventData(const EventResponse<TitleDescription>& response);

protected:
    void OnEnable() override;
};
