#pragma once
// The status and result texts of the log reads and of the registrator, exactly as the
// field engineer sees them in the status bars (UTF-8 here; Windows-1251 on the screen).

namespace lumo::acquire::texts {

// Controller log read.
inline constexpr const char* kControllerReading = "Идет считывание журнала из контроллера";
// The status text while the thread reads: the same words with a trailing space.
inline constexpr const char* kControllerReadingThread = "Идет считывание журнала из контроллера ";
inline constexpr const char* kControllerStopped = "Считывание информации из контроллера прервано";
inline constexpr const char* kControllerDone = "Считывание информации из контроллера закончено";

// Errors of a log read (controller and registrator alike).
inline constexpr const char* kHighNoAnswer = "при установке старшего адреса не получен ответ";
inline constexpr const char* kHighWrong = "при установке старшего адреса получен неверный ответ";
inline constexpr const char* kLowWrong = "при установке младшего адреса получен неверный ответ";
inline constexpr const char* kNoData = "при получении данных - данные не получены";
inline constexpr const char* kBadChecksum = "при получении данных - несовпадение контрольной суммы";

// The file message of the main window: prefix + path.
inline constexpr const char* kFileCreated = "Создан файл: ";

// Registrator log read.
inline constexpr const char* kRegistratorReading = "Идет считывание из регистратора журнала ";  // + number
inline constexpr const char* kRegistratorStopped = "Считывание информации из регистратора прервано";
inline constexpr const char* kRegistratorDone = "Считывание информации из регистратора закончено";
inline constexpr const char* kRegistratorEmpty = "Регистратор чист!";

// Registrator state read.
inline constexpr const char* kStateHighNoAnswer = "При установке старшего адреса не получен ответ!";
inline constexpr const char* kStateHighWrong = "При установке старшего адреса получен неверный ответ!";
inline constexpr const char* kStateLowNoAnswer = "При установке младшего адреса не получен ответ!";
inline constexpr const char* kStateLowWrong = "При установке младшего адреса получен неверный ответ!";
inline constexpr const char* kStateNoAnswer = "При чтении данных не получен ответ!";
inline constexpr const char* kStateBadChecksum = "При чтении данных не совпадают контрольные суммы!";
inline constexpr const char* kStateNoHeaderLine = " Журнал регистрации";

// Registrator clear.
inline constexpr const char* kClearQuestion = "Вы уверены в том, что хотите очистить регистратор?";
inline constexpr const char* kClearNoAnswer = "При подаче команды на очистку не получен ответ!";
inline constexpr const char* kClearWrong = "На команду очистки получен неверный ответ!";
inline constexpr const char* kClearing = "Идет очистка регистратора";

// Closing the device window while a read or the clear wait runs.
inline constexpr const char* kCloseQuestion =
    "Закрытие окна приведет к остановке работы с устройством, вы хотите закрыть окно \"Работа с устройством\"?";
inline constexpr const char* kWarningTitle = "Предупреждение";

}  // namespace lumo::acquire::texts
