#pragma once
// The about us page of the sub-settings: fetched from the server each time it opens, its
// title shown in capitals and its description as rich text.

#include "account/InfoTextPage.h"

class AboutUs : public InfoTextPage {
public:
    TitleDescription td;

    void CallAboutUsevent();
    void ProcessEventData(const EventResponse<TitleDescription>& response);

protected:
    void OnEnable() override;
};
