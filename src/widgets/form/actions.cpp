/*
 * Holds the fixed texts and shortcuts of a record form's actions. Both tables are indexed by
 * enumerator value, so their order must follow the enumerations. The two enumerations do not run
 * in parallel: clear and show are one action but two states, so cactQuery is 4 and csttQuery is 5.
 */
#include "widgets/form/actions.h"

namespace widgets {

ActionSet AllActions(const ActionSet& except) {
    ActionSet actions;
    // Needs cactQuit to stay the last enumerator and the values to run from 0 without gaps.
    for (int i = 0; i <= static_cast<int>(TRDXActionType::cactQuit); ++i) {
        actions.insert(static_cast<TRDXActionType>(i));
    }
    std::erase_if(actions, [&](TRDXActionType action) { return except.contains(action); });
    return actions;
}

const ActionInfo& InfoOf(TRDXActionType action) {
    static const std::array<ActionInfo, 10> kActions{{
        {"新增", "請先將編輯畫面上之欄位資料於輸入完整後, 按下此鈕即可完成新增作業.", Qt::Key_F2},
        {"修改", "請先將編輯畫面上之欄位資料於修改完整後, 按下此鈕即可完成修改作業.", Qt::Key_F3},
        {"刪除", "按下此鈕即可完成刪除此筆資料.", Qt::Key_F4},
        {"清除|顯示",
         "清除畫面上所顯示之所有欄位, 但是資料庫之資料依然保留不予變動|還原顯示資料庫中之資料至各畫面欄位.",
         Qt::Key_F11},
        {"查詢", "於畫面上將欲查詢之條件資料輸入, 再按此鈕即可進入查詢模式.", Qt::Key_F5},
        {"第一筆", "移動編輯位置至第一筆, 並將資料顯示.", Qt::SHIFT | Qt::Key_F7},
        {"上一筆", "移動編輯位置至上一筆, 並將資料顯示.", Qt::Key_F7},
        {"下一筆", "移動編輯位置至下一筆, 並將資料顯示.", Qt::Key_F8},
        {"最後一筆", "移動編輯位置至最後一筆, 並將資料顯示.", Qt::SHIFT | Qt::Key_F8},
        {"離開", "離開此一編輯畫面.", Qt::Key_F12},
    }};
    // Throws std::out_of_range for a value beyond the table. The reference stays valid, as the
    // table is static.
    return kActions.at(static_cast<size_t>(action));
}

QString GetRDXStateMessage(TRDXStateType state) {
    static constexpr std::array kMessages{
        "新增作業完成.",  "修改作業完成.",   "刪除作業完成.",   "畫面已清除完畢.", "資料已重新顯示.",
        "執行查詢作業中", "顯示第一筆資料.", "顯示上一筆資料.", "顯示下一筆資料.", "顯示最後一筆資資料.",
        "離開編輯視窗.",  "顯示說明視窗.",   "無任何動作.",
    };
    return kMessages.at(static_cast<size_t>(state));
}

}  // namespace widgets
