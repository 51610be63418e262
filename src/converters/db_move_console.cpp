/*
 * Runs the move of old basic data from a command line. The switches fill one MoveParameters,
 * GetBothPath then settles the folders that are still empty, and the move starts only if no switch
 * was refused and CheckPaths agrees. Reading goes on after a refused switch, so that one run names
 * all the mistakes. Messages and errors share the caller's writer.
 */
#include "converters/db_move.h"

namespace converters {
namespace {

constexpr char kHelp[] = R"help(
營業稅Lumivane系統-舊系統基本資料轉換工具(QavDbMove.exe)

Windonws視窗模式請執行 QavDbMove.exe (不帶選項參數)

主控台模式使用方式: QavDbMove [-s SourcePath] [-t TargetPath] [-k (0~1)] [-m (0~2)] [-b (0~1)]

主控台選項參數: 必須至少含有一個選項參數，每個選項均有預設值可省略
      -k:  轉換資料種類，數值0~1(可省略)
           0: 營業人基本資料(預設)
           1: 代理人資料
      -s:  來源檔路徑(可省略)  預設路徑C:\ProgramData\Documents\ivra\qav\DB\Code\
      -t:  目的檔路徑(可省略)  預設路徑:C:\Ivra\QAV\DB\
          (注意: 路徑中若含有空白字元,請將路徑雙邊加上雙引號""，如: "C:\QAV DB TRANS\")
      -m:  資料重復處理模式，數值0~2(可省略)
           0: 若有重複資料則更新(預設)
           1: 若有重複資料則不更新
           2: 清空資料庫重新寫入
      -b:  執行轉換前備份新系統資料庫，數值0~1(可省略)
           0: 執行備份(預設)
           1: 不執行備份
)help";

/// What is wrong with the switch; empty when it was taken or ignored.
QString TakeSwitch(const Argument& argument, MoveParameters& parameters) {
    if (!QStringList{"-s", "-t", "-k", "-m", "-b"}.contains(argument.text)) {
        return "錯誤的參數: " + argument.text;
    }
    // A switch without a value is no mistake: the parameter keeps what it had.
    if (!argument.value) {
        return {};
    }
    const QChar letter = argument.text[1];
    const QString given = argument.text + ' ' + *argument.value;
    if (letter != 's' && letter != 't') {
        return parameters.SetChoice(letter, *argument.value) ? QString() : "錯誤的參數值: " + given;
    }
    QString& folder = letter == 's' ? parameters.SourcePath : parameters.TargetPath;
    // This writes through the reference, so a refused path leaves the folder empty.
    folder = ExistingFolder(*argument.value);
    return folder.isEmpty() ? QString("錯誤的%1檔路徑: ").arg(letter == 's' ? "來源" : "目的") + given
                            : QString();
}

}  // namespace

bool RunDbMoveInConsole(const QStringList& arguments, const LineWriter& print) {
    if (arguments.value(0) == "?" || arguments.value(0) == "/?") {
        print(kHelp);
        // Asking for help counts as success, unlike the help printed after a mistake.
        return true;
    }
    const TdmTrans run({.message = print, .error = print});
    MoveParameters parameters;
    bool understood = true;
    for (const Argument& argument : PairSwitches(arguments)) {
        if (const QString problem = argument.IsSwitch() ? TakeSwitch(argument, parameters) : QString();
            !problem.isEmpty()) {
            print(problem);
            understood = false;
        }
    }
    // A refused folder is empty by now and gets its default here. Only `understood` keeps such a
    // run from working on the default folders.
    parameters.GetBothPath();
    if (understood && run.CheckPaths(parameters)) {
        return run.DoTrans(parameters);
    }
    // That mode is for unattended runs, where nobody reads a help text.
    if (parameters.ModeType != MoveMode::OnlyIntoEmpty) {
        print(kHelp);
    }
    return false;
}

}  // namespace converters
