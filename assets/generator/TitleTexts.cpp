/*
 * Keeps the wording of the title pictures in one constant table and hands out a row by language
 * value. The value is used directly as the array index, so a row's position, not its leading
 * comment, decides which language gets it. A compile-time check ties the number of rows to the
 * last language, and the lookup turns values outside the table into English. Callers get a
 * reference into static data, so nothing is copied or freed.
 */
#include "TitleTexts.h"

#include "lang/GameLanguage.h"

namespace assetgen {
namespace {

// Persian "جام‌ها" keeps its zero-width non-joiner (U+200C) between the two parts.
const TitleTexts kTexts[] = {
    /* LANG_ENGLISH */ {"You Win!", "Challenge Complete!", "Daily Challenge", "Trophies", "Reward", "New Best!"},
    /* LANG_CHINESE */ {"你赢了!", "挑战完成!", "每日挑战", "奖杯", "奖励", "新纪录!"},
    /* LANG_CHINESE_TRADITION */ {"你贏了!", "挑戰完成!", "每日挑戰", "獎盃", "獎勵", "新紀錄!"},
    /* LANG_FRENCH */ {"Victoire !", "Défi réussi !", "Défi du jour", "Trophées", "Récompense", "Record !"},
    /* LANG_ITALIAN */ {"Hai vinto!", "Sfida completata!", "Sfida del giorno", "Trofei", "Ricompensa", "Record!"},
    /* LANG_GERMAN */ {"Gewonnen!", "Challenge geschafft!", "Tägliche Challenge", "Pokale", "Belohnung", "Rekord!"},
    /* LANG_SPANISH */ {"¡Has ganado!", "¡Reto superado!", "Reto diario", "Trofeos", "Recompensa", "¡Récord!"},
    /* LANG_DUTCH */ {nullptr, "Uitdaging voltooid!", "Dagelijkse uitdaging", "Trofeeën", "Beloning", "Record!"},
    /* LANG_RUSSIAN */ {"Победа!", "Задание выполнено!", "Задание дня", "Кубки", "Награда", "Рекорд!"},
    /* LANG_KOREAN */ {"승리!", "도전 완료!", "일일 도전", "트로피", "보상", "신기록!"},
    /* LANG_JAPANESE */ {"勝利!", "チャレンジ達成!", "デイリーチャレンジ", "トロフィー", "報酬", "新記録!"},
    /* LANG_HUNGARIAN */ {nullptr, "Kihívás teljesítve!", "Napi kihívás", "Trófeák", "Jutalom", "Rekord!"},
    /* LANG_PORTUGUESE */ {"Você venceu!", "Desafio concluído!", "Desafio diário", "Troféus", "Recompensa", "Recorde!"},
    /* LANG_ARABIC */ {"لقد فزت!", "اكتمل التحدي!", "التحدي اليومي", "الكؤوس", "المكافأة", "رقم قياسي!"},
    /* LANG_NORWEGIAN */ {nullptr, "Utfordring fullført!", "Dagens utfordring", "Pokaler", "Belønning", "Rekord!"},
    /* LANG_POLISH */ {nullptr, "Wyzwanie ukończone!", "Wyzwanie dnia", "Puchary", "Nagroda", "Rekord!"},
    /* LANG_TURKISH */ {"Kazandın!", "Görev tamamlandı!", "Günlük Görev", "Kupalar", "Ödül", "Rekor!"},
    /* LANG_UKRAINIAN */ {nullptr, "Завдання виконано!", "Завдання дня", "Кубки", "Нагорода", "Рекорд!"},
    /* LANG_ROMANIAN */ {nullptr, "Provocare reușită!", "Provocarea zilei", "Trofee", "Recompensă", "Record!"},
    /* LANG_BULGARIAN */ {nullptr, "Задачата е изпълнена!", "Задача на деня", "Купи", "Награда", "Рекорд!"},
    /* LANG_BELARUSIAN */ {nullptr, "Заданне выканана!", "Заданне дня", "Кубкі", "Узнагарода", "Рэкорд!"},
    /* LANG_VIETNAMESE */ {nullptr, "Hoàn thành thử thách!", "Thử thách hằng ngày", "Cúp", "Phần thưởng", "Kỷ lục!"},
    /* LANG_THAI */ {nullptr, "ภารกิจสำเร็จ!", "ภารกิจประจำวัน", "ถ้วยรางวัล", "รางวัล", "สถิติใหม่!"},
    /* LANG_INDONESIAN */ {"Kamu Menang!", "Tantangan Selesai!", "Tantangan Harian", "Trofi", "Hadiah", "Rekor!"},
    /* LANG_PERSIAN */ {"برنده شدی!", "چالش کامل شد!", "چالش روزانه", "جام‌ها", "جایزه", "رکورد!"},
    /* LANG_FILIPINO */ {nullptr, "Tapos na ang Hamon!", "Hamon ng Araw", "Mga Tropeo", "Gantimpala", "Rekord!"},
    /* LANG_HINDI */ {nullptr, "चुनौती पूरी हुई!", "दैनिक चुनौती", "ट्रॉफ़ियाँ", "इनाम", "रिकॉर्ड!"},
    /* LANG_MALAY */ {nullptr, "Cabaran Selesai!", "Cabaran Harian", "Trofi", "Ganjaran", "Rekod!"},
};

// Only the number of rows is checked: 28, for the values 0 to 27. Two exchanged rows still compile
// and give each language the other's words, so a new row must go at the position of its value. A
// language added after LANG_MALAY also needs this check and the bound in of() moved to the new
// last value.
static_assert(sizeof(kTexts) / sizeof(kTexts[0]) == LANG_MALAY + 1, "one row per game language");

}  // namespace

const TitleTexts& TitleTexts::of(int language) {
    // Both ends are tested because the value is a plain int: -1 or 28 would index outside the
    // array, and both give the English row instead.
    if (language < 0 || language > LANG_MALAY) {
        return kTexts[LANG_ENGLISH];
    }
    // The row may hold a null win, as Dutch (7) does, so a caller has to test that field before
    // making a string of it. The English row has all six texts.
    return kTexts[language];
}

}  // namespace assetgen
