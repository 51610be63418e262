#pragma once

#include "basicdata/ui/basic_data_form.h"

namespace basicdata {

/// The basic data of filing agents.
class TfrmQAVWS171B : public BasicDataForm {
public:
    TfrmQAVWS171B();

private:
    void AddAgentFields();
    void AddContactFields();
    void ConnectPanel();
};

}  // namespace basicdata
