/*
 * Holds the glossary's content as a constant table and hands it out as a span. The glossary screen
 * makes one card per row, top to bottom, so the order here is the reading order: program and state
 * come before the words that build on them.
 */
#include "tutorials/help/GlossaryEntries.h"

namespace help {
namespace {

// Fields are filled by position: picture name, ownColours, then term and meaning, each as English,
// German, Russian. Swapped languages would still compile, as they are all string views. With true
// the picture is drawn untinted, as for "action_drive"; with false it is tinted navy, as for
// "disc".
constexpr GlossaryEntry kEntries[] = {
    {"tab_code", false,
     {"Program", "Programm", "Программа"},
     {"Steps the robot follows, one after another.", "Schritte, die der Roboter nacheinander ausführt.",
      "Шаги, которые робот выполняет один за другим."}},
    {"disc", false,
     {"State", "Zustand", "Состояние"},
     {"A circle with actions. The robot does them all, then moves on.",
      "Ein Kreis mit Aktionen. Der Roboter führt sie alle aus und geht dann weiter.",
      "Круг с действиями. Робот выполняет их все и идёт дальше."}},
    {"action_drive", true,
     {"Action", "Aktion", "Действие"},
     {"Something the robot does: drive, shine, play a sound.", "Etwas, das der Roboter tut: fahren, leuchten, einen Ton spielen.",
      "То, что делает робот: едет, светит, играет звук."}},
    {"arrow_right", false,
     {"Arrow", "Pfeil", "Стрелка"},
     {"Leads from one state to the next.", "Führt von einem Zustand zum nächsten.", "Ведёт от одного состояния к следующему."}},
    {"trigger_button", true,
     {"Trigger", "Auslöser", "Триггер"},
     {"Waits on an arrow until something happens, like a button press.",
      "Wartet auf einem Pfeil, bis etwas passiert, zum Beispiel ein Tastendruck.",
      "Ждёт на стрелке, пока что-то не случится, например нажатие кнопки."}},
    {"module_update", false,
     {"Loop", "Schleife", "Цикл"},
     {"Does the same states again and again.", "Wiederholt dieselben Zustände immer wieder.",
      "Повторяет одни и те же состояния снова и снова."}},
    {"modules", false,
     {"Module", "Modul", "Модуль"},
     {"A brick you plug into the robot: a motor, a light, a sensor.",
      "Ein Baustein, den du an den Roboter steckst: ein Motor, ein Licht, ein Sensor.",
      "Кубик, который подключают к роботу: мотор, свет, датчик."}},
    {"module_ultrasonic", true,
     {"Sensor", "Sensor", "Датчик"},
     {"Lets the robot feel the world: distance, light, sound.", "Lässt den Roboter die Welt spüren: Abstand, Licht, Geräusche.",
      "Помогает роботу чувствовать мир: расстояние, свет, звук."}},
};

}  // namespace

// The table and its literals live as long as the program, so callers may keep the span or its
// views.
std::span<const GlossaryEntry> GlossaryEntries() { return kEntries; }

}  // namespace help
