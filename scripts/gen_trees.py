#!/usr/bin/env python3
"""Drafts the stored setpoint trees (data/trees/TreeView<NNNN>.txt) from the family tables.

The drafts are the starting point of the committed data files, which are the source of
truth: edit those by hand; run this only to start a tree over, and review the result (the
data check, tests/core/analysis/tree_data_test.cpp, must pass).

    scripts/gen_trees.py [--cli PATH/lumo-cli] [--out data/trees] [TREE ...]

The tables come from `lumo-cli model show VERSION` (one tab-separated row per record). Each
tree follows the page's scheme: the fixed top-level headings, sub-headings by the role of
the group and the words of the name, parameter nodes for the settings (kind 0 or 1) with a
short text "NNN Short name, unit", and the cells the version edits expect. Node counts are
brought to the tree's stored count by leaving out unused settings (access 0) or by a branch
of the main settings repeated for quick access.
"""
import argparse
import os
import re
import subprocess
import sys

TOP_14 = ["Режим работы", "Настройка привода", "Защиты", "Параметры установки", "Дискретные входы",
          "Телеметрия", "Таймеры/счетчики", "Журнал", "Система"]

COUNTS = {1403: 248, 1405: 242, 1409: 334, 1410: 352, 1412: 354, 1415: 410, 1417: 418, 1419: 414,
          1421: 435, 1423: 431, 1424: 428, 1427: 435, 1428: 438, 1301: 248, 1302: 256, 1303: 280,
          1304: 303, 1308: 313, 1201: 276, 1202: 263}

# The version whose table a tree is drafted from.
TABLE_OF = {1427: 1427, 1428: 1428}

SUBS_14 = {
    "Режим работы": ["Ручной/автомат", "Регулятор", "Встряхивание"],
    "Настройка привода": ["Параметры", "Режим пуска", "Характеристика U/F", "Оптимизация  по току", "Юстировка",
                          "Турбинное вращение"],
    "Защиты": ["Недогруз двигателя", "Перегруз двигателя", "Напряжение ЗПТ", "Напряжение сети", "Дисбаланс токов",
               "Низкая частота", "Перегрев", "Силовые ключи", "Сопрот. изоляции", "Защиты ТМС", "Дверь"],
    "Параметры установки": ["Номинальные значения", "Параметры скважины", "Параметры СУ", "Параметры КСУ",
                            "Параметры МС", "Встраиваемое оборуд."],
    "Дискретные входы": ["Дискретный вход 1", "Дискретный вход 2"],
    "Телеметрия": ["Давление окруж.среды", "Давление в компенсат", "Температура окруж.", "Температура ПЭД",
                   "Вибрация по осям ХY", "Вибрация в оси Z", "Устьевое давление", "Затрубное давление",
                   "Линейное давление", "Уровень затруб. жидк"],
    "Таймеры/счетчики": [],
    "Журнал": ["Настройка просмотра", "Настр.регистрац.по del", "Настр.регистрац. ТМС", "Настр.регистрац. вр.",
               "Поиск по дате"],
    "Система": ["Пароль", "Дата и время", "Настройка АСУ", "Конфигурация", "Калибровка", "Настройка статуса"],
}
SUBS_OLD = ["Основные уставки", "Ручной/автомат", "Работа по программе", "Регулятор", "Параметры", "Режим пуска",
            "Коррекция измерений", "Недогруз", "Перегруз", "Дисбаланс", "Напряжение сети", "Сопрот. изоляции",
            "Турбинное вращение", "АПВ", "Прочие защиты", "Двигатель", "Трансформатор", "Скважина", "Станция",
            "Пароль", "Дата и время", "Настройка АСУ", "Конфигурация", "Калибровка"]
SENSOR_GROUPS_14 = [4, 5, 6, 7, 8, 9, 16, 17, 18, 19]
SENSOR_PROTECTION = {4: "Защита давления окр.", 5: "Защита давл. компенс.", 6: "Защита темп. окруж.",
                     7: "Защита темп. ПЭД", 8: "Защита вибрации XY", 9: "Защита вибрации Z",
                     16: "Защита давл. устьев.", 17: "Защита давл. затруб.", 18: "Защита давл. линейн.",
                     19: "Защита уровня"}

ABBREV = [("Автозапуск", "Автозапск"), ("Задержка", "Задерж."), ("задержка", "задерж."), ("Защита", "Защ."),
          ("защита", "защ."), ("давления", "давл."), ("давление", "давл."), ("Давление", "Давл."),
          ("температуры", "темп."), ("температура", "темп."), ("Температура", "Темп."), ("напряжения", "напр."),
          ("Напряжение", "Напр."), ("частоты", "част."), ("Частота", "Част."), ("частота", "част."),
          ("Количество", "Кол-во"), ("количество", "кол-во"), ("изоляции", "изол."), ("Уставка", "Уст."),
          ("уставка", "уст."), ("Программа", "Прогр."), ("программа", "прогр."), ("регулятора", "рег."),
          ("Регулятор", "Рег."), ("Номинальный", "Ном."), ("номинальный", "ном."), ("сопротивление", "сопр."), ("Встряхивание", "Встрях."), ("встряхивания", "встрях."),
          ("Коррекция", "Корр."), ("Калибровка", "Калибр."), ("Сигнализация", "Сигнал."), ("Компенсация", "Компенс."),
          ("Запись при изм.", "Запись изм."), ("Запись в журнал", "Журнал"), ("дисбалансу", "дисбал."),
          ("дисбаланса", "дисбал."), ("Длительность", "Длит."), ("длительность", "длит."), ("при подаче питания",
          "при подаче U"), ("недогрузу", "недогр."), ("перегрузу", "перегр."), ("недогрузки", "недогр."),
          ("перегрузки", "перегр."), ("отключения", "откл."), ("включения", "вкл."), ("измерения", "измер."),
          ("источник", "ист."), ("Источник", "Ист."), ("вращения", "вращ."), ("турбинного", "турб.")]

SHORT_LEN = 21

# Cells the version edits look for: always in the tree (even where the family data holds a
# measured value there), never left out to meet the count.
REQUIRED = {
    1304: [(3, 16), (50, 11), (50, 12)],
    1419: [(52, 4)],
    1421: [(23, 25), (30, 28), (12, 22), (57, 6), (57, 7), (21, 7), (23, 24), (30, 9), (30, 10), (11, 15), (9, 7),
           (8, 7), (23, 11), (23, 12), (23, 13), (23, 14), (23, 15), (23, 16), (0, 0), (0, 2), (30, 14), (8, 6),
           (9, 6), (8, 8), (8, 9), (8, 10), (8, 11), (8, 12), (9, 8), (9, 9), (9, 10), (9, 11), (9, 12), (14, 0),
           (63, 0), (59, 1), (12, 8), (12, 17), (62, 0)],
    1424: [(30, 28), (59, 1), (63, 0)],
    1427: [(57, 6), (57, 7), (12, 8), (12, 17), (30, 15), (62, 0)],
    1428: [(21, 0), (21, 1), (21, 2), (62, 0)],
}
# Third-level headings the edits look for: (family, group, parameter) -> heading.
THIRD = {
    (1421, 23, 13): "Коэффициенты", (1421, 23, 25): "Коэффициенты",
    (1427, 30, 15): "Черед. фаз U питания",
}


def table_rows(cli, version):
    out = subprocess.run([cli, "model", "show", str(version)], check=True, capture_output=True, text=True).stdout
    rows = {}
    for line in out.splitlines()[1:]:
        f = line.split("\t")
        g, p = int(f[0]), int(f[1])
        menu, item = (int(x) for x in f[5].split("/"))
        rows[(g, p)] = dict(g=g, p=p, name=f[2], kind=int(f[3]), access=int(f[4]), menu=menu, item=item,
                            labels=f[10].split("; ") if len(f) > 10 else [])
    return rows


def short_text(rec, with_unit=True, seconds_as_s=False, limit=None):
    name = rec["name"]
    m = re.match(r"^(\d{3}) (.*)$", name)
    code, rest = (m.group(1), m.group(2)) if m else (None, name)
    for a, b in ABBREV:
        rest = rest.replace(a, b)
    rest = rest.replace(": ", " ")
    limit = limit or SHORT_LEN
    if len(rest) > limit:
        midword = rest[limit].isalpha() and rest[limit - 1].isalpha()
        rest = rest[:limit].rstrip(" .:,")
        if midword:
            rest += "."
    text = f"{code} {rest}" if code else rest
    unit = rec["labels"][0].strip() if rec["labels"] else ""
    if rec["kind"] == 1 and unit:
        if seconds_as_s and unit == "сек":
            text += ", с"
        elif with_unit:
            text += ", " + unit
    return text


def has(name, *words):
    low = name.lower()
    return any(w.lower() in low for w in words)


def top_of(rec, family, tops):
    """The top-level heading of a setting."""
    g, menu = rec["g"], rec["menu"]
    modern = family >= 1400 and family != 1403
    if modern and g in SENSOR_GROUPS_14:
        return "Телеметрия"
    if modern and g == 62:
        return "Настройка привода"
    if modern and g == 23 and has(rec["name"], "регулятор", "уровня"):
        return "Режим работы"
    if modern and (g in (22, 23) or (g, rec["p"]) == (3, 7)):
        return "Параметры установки"
    if modern:
        nine = family >= 1415
        if menu >= 1 and menu <= (9 if nine else 8):
            order = TOP_14 if nine else [t for t in TOP_14 if t != "Телеметрия"]
            return order[menu - 1]
    elif family != 1403 and 1 <= menu <= 8:
        return tops[menu - 1]
    # By the role of the group.
    io = "Входы/выходы" if "Входы/выходы" in tops else None
    if has(rec["name"], "номер куста", "номер скважины", "номер месторожд", "номинальный ток", "ток суэцн",
           "ток силовых ключей", "тип тмс"):
        return "Параметры установки"
    if g in (0, 55, 57, 65):
        return "Режим работы"
    if g in (2, 30, 59, 63, 21) and not has(rec["name"], "пароль"):
        return "Защиты"
    if g in (4, 5, 6, 7, 8, 9, 13, 16, 17, 18, 19, 64):
        return io or "Телеметрия"
    if g in (14, 15):
        return io or "Дискретные входы"
    if g in (10, 20):
        return "Таймеры/счетчики"
    if g == 12:
        return "Журнал"
    if g in (22, 23):
        return "Параметры установки"
    if g in (50, 51, 52, 53, 54, 62, 70, 71):
        return tops[1]
    return "Система"


def sub_of_14(rec, top, family):
    g, p, name = rec["g"], rec["p"], rec["name"]
    if top == "Режим работы":
        if g == 65 or has(name, "встрях"):
            return "Встряхивание"
        if g in (55, 57) or has(name, "регулят", "программа частоты", "задание частоты"):
            return "Регулятор"
        return "Ручной/автомат"
    if top == "Настройка привода":
        if g == 62 or has(name, "турб"):
            return "Турбинное вращение"
        if g == 53 or has(name, "пуск", "разгон"):
            return "Режим пуска"
        if g == 51 or has(name, "U/F", "U/f"):
            return "Характеристика U/F"
        if g == 54 or has(name, "оптимиз", "автосниж", "ограничение тока", "момент"):
            return "Оптимизация  по току"
        if g in (31, 52) or has(name, "коррекц", "юстир"):
            return "Юстировка"
        return "Параметры"
    if top == "Защиты":
        if has(name, "недогруз"):
            return "Недогруз двигателя"
        if has(name, "Ud", "ЗПТ"):
            return "Напряжение ЗПТ"
        if has(name, "дисбал") and not has(name, " U", "напряж"):
            return "Дисбаланс токов"
        if has(name, "напряж", " U", "перекос", "фаз"):
            return "Напряжение сети"
        if has(name, "частот"):
            return "Низкая частота"
        if has(name, "перегрев", "температ", "тепл"):
            return "Перегрев"
        if has(name, "ключ", "IGBT"):
            return "Силовые ключи"
        if has(name, "изол"):
            return "Сопрот. изоляции"
        if has(name, "ТМС", "давл", "вибр"):
            return "Защиты ТМС"
        if has(name, "двер"):
            return "Дверь"
        return "Перегруз двигателя"
    if top == "Параметры установки":
        if g == 59 or has(name, "номинал"):
            return "Номинальные значения"
        if g == 3 and has(name, "номер"):
            return "Параметры КСУ"
        if has(name, "ТМС", "ТМПН", "фильтр", "трансформ"):
            return "Встраиваемое оборуд."
        if has(name, "ПЭД", "полюс"):
            return "Параметры МС"
        if g in (22, 23):
            return "Параметры скважины"
        return "Параметры СУ"
    if top == "Дискретные входы":
        return "Дискретный вход 2" if g == 15 or has(name, "вход 2") else "Дискретный вход 1"
    if top == "Телеметрия":
        if g in SENSOR_GROUPS_14:
            return SUBS_14["Телеметрия"][SENSOR_GROUPS_14.index(g)]
        return "Давление окруж.среды" if has(name, "давл") else "Температура ПЭД"
    if top == "Таймеры/счетчики":
        return None
    if top == "Журнал":
        if has(name, "ТМС", "телемех"):
            return "Настр.регистрац. ТМС"
        if has(name, "при изм", "запись при", "del"):
            return "Настр.регистрац.по del"
        if has(name, "период", "интервал", "время"):
            return "Настр.регистрац. вр."
        if has(name, "поиск", "дата", "день", "месяц", "год"):
            return "Поиск по дате"
        return "Настройка просмотра"
    if top == "Система":
        if g == 21 or has(name, "пароль"):
            return "Пароль"
        if g == 11 and p <= 6:
            return "Дата и время"
        if g == 11:
            return "Настройка АСУ"
        if g == 31 or has(name, "калибр", "коррекц"):
            return "Калибровка"
        if g in (32, 25) or has(name, "статус", "строк"):
            return "Настройка статуса"
        return "Конфигурация"
    return None


def sub_of_old(rec, top, family):
    g, name = rec["g"], rec["name"]
    if top == "Режим работы":
        if g in (55, 57) or has(name, "регулят"):
            return "Регулятор"
        if has(name, "программ", "таймер"):
            return "Работа по программе"
        return "Ручной/автомат"
    if top in ("Настройка УМП", "Юстировка", "Настройка привода"):
        if has(name, "турб"):
            return "Турбинное вращение"
        if has(name, "пуск"):
            return "Режим пуска"
        if has(name, "коррекц", "калибр", "АЦП", "коэф"):
            return "Коррекция измерений"
        return "Параметры"
    if top == "Защиты":
        if has(name, "недогруз"):
            return "Недогруз"
        if has(name, "перегруз"):
            return "Перегруз"
        if has(name, "дисбал", "перекос"):
            return "Дисбаланс"
        if has(name, "напряж", "сети"):
            return "Напряжение сети"
        if has(name, "изол"):
            return "Сопрот. изоляции"
        if has(name, "турб"):
            return "Турбинное вращение"
        if has(name, "АПВ", "повторн"):
            return "АПВ"
        return "Прочие защиты"
    if top == "Параметры установки":
        if has(name, "номинал", "ток ПЭД", "ПЭД"):
            return "Двигатель"
        if has(name, "трансф", "ТМПН", "отпайк"):
            return "Трансформатор"
        if has(name, "скваж", "куст", "глубин", "насос"):
            return "Скважина"
        return "Станция"
    if top == "Входы/выходы":
        if family == 1202 or family == 1403:
            names = {4: "Аналоговый вход 1", 5: "Аналоговый вход 2", 6: "Аналоговый вход 3",
                     7: "Аналоговый вход 4", 8: "Дискретный вход 1", 9: "Дискретный вход 2", 13: "Аналоговый выход"}
        else:
            names = {4: "Аналоговый вход 1", 5: "Аналоговый вход 2", 6: "Аналоговый вход 3",
                     7: "Аналоговый вход 4", 8: "Дискретный вход 1", 9: "Дискретный вход 2", 13: "Аналоговый выход"}
        return names.get(g, "Прочие входы")
    if top == "Таймеры/счетчики":
        return None
    if top == "Журнал":
        return "Настройка регистрации"
    if top == "Система":
        if has(name, "пароль", "доступ"):
            return "Пароль"
        if g == 11 and rec["p"] <= 6 or has(name, "час", "минут", "секунд", "день", "месяц", "год"):
            return "Дата и время"
        if has(name, "адрес", "скорост", "сеть", "сетев", "протокол", "телемех"):
            return "Настройка АСУ"
        if has(name, "коррекц", "калибр", "АЦП"):
            return "Калибровка"
        return "Конфигурация"
    return None


def protection_like(name):
    return has(name, "уставк", "задерж", "АПВ", "действие", "гистерез", "откл.", "сигн.", "порог", "защит")


def build(family, rows):
    modern = family >= 1400 and family != 1403
    if modern:
        tops = TOP_14
    else:
        tops = ["Режим работы", "Настройка привода", "Защиты", "Параметры установки", "Входы/выходы",
                "Таймеры/счетчики", "Журнал", "Система"]
        if 1300 <= family < 1400:
            tops[1] = "Настройка УМП"
        if 1200 <= family < 1300:
            tops[1] = "Юстировка"
    need = set(REQUIRED.get(family, []))
    settings = [r for r in sorted(rows.values(), key=lambda r: (r["g"], r["p"]))
                if r["kind"] in (0, 1) or (r["g"], r["p"]) in need]
    no_units = family == 1308
    tree = {t: {} for t in tops}  # top -> sub -> [(third or None, rec)]
    for r in settings:
        top = top_of(r, family, tops)
        if top not in tree:
            top = "Система"
        sub = sub_of_14(r, top, family) if modern else sub_of_old(r, top, family)
        third = None
        if modern and top == "Телеметрия" and r["g"] in SENSOR_GROUPS_14 and protection_like(r["name"]):
            third = SENSOR_PROTECTION[r["g"]]
        if not modern and top == "Входы/выходы" and r["g"] in (4, 5, 6, 7) and protection_like(r["name"]):
            third = "Защита"
        if not modern and top == "Входы/выходы" and r["g"] in (4, 5, 6, 7) and has(r["name"], "предел", "диапазон",
                                                                                   "единиц", "тип"):
            third = "Диапазон"
        third = THIRD.get((family, r["g"], r["p"]), third)
        tree[top].setdefault(sub, []).append((third, r))
    return tops, tree


def node_text(family, r, limit=None):
    if family == 1308:
        return short_text(r, with_unit=False, seconds_as_s=True, limit=limit)
    if family in (1427, 1428) and r["g"] in (57, 62):
        return short_text(r, with_unit=False, limit=limit)
    return short_text(r, limit=limit)


def sibling_texts(family, recs):
    """Short texts of sibling nodes; two that would read alike keep their whole names."""
    texts = [node_text(family, r) for r in recs]
    for i, t in enumerate(texts):
        if texts.count(t) > 1:
            for j in [k for k, u in enumerate(texts) if u == t]:
                texts[j] = node_text(family, recs[j], limit=35)
    return texts


def render(family, tops, tree, required, target, rows):
    modern = family >= 1400 and family != 1403
    if family == 1421:  # the page gives this tree's second level exactly
        for t in tops:
            for sub in SUBS_14.get(t, []):
                tree[t].setdefault(sub, [])

    def count():
        n = 0
        for t in tops:
            n += 1
            for sub, items in tree[t].items():
                if sub is not None:
                    n += 1
                n += len(items) + len({th for th, _ in items if th})
        return n

    def sort_key(item):
        r = item[1]
        return (r["menu"] if r["menu"] else 99, r["item"], r["g"], r["p"])

    # Too many nodes: leave out unused settings, then the last settings of the largest branches.
    def removable():
        out = []
        for t in tops:
            for sub, items in tree[t].items():
                for it in items:
                    r = it[1]
                    if (r["g"], r["p"]) in required:
                        continue
                    out.append((0 if r["access"] == 0 else 1, -len(items), -r["item"], t, sub, it))
        out.sort(key=lambda x: (x[0], x[1], x[2]))
        return out

    while count() > target:
        cand = removable()
        if not cand:
            break
        _, _, _, t, sub, it = cand[0]
        tree[t][sub].remove(it)
        if not tree[t][sub] and sub is not None:
            del tree[t][sub]
    lines = []
    # Too few: repeat the main settings (menu order) in a quick-access branch of the first heading.
    short = target - count()
    quick = []
    if short > 0:
        pool = sorted((it for t in tops for items in tree[t].values() for it in items if it[1]["access"] >= 2),
                      key=sort_key)
        quick = [it[1] for it in pool[:short - 1]]
    for t in tops:
        lines.append(t)
        if t == "Режим работы" and quick:
            lines.append("  Основные уставки")
            for r, text in zip(quick, sibling_texts(family, quick)):
                lines.append(f"    ({r['g']},{r['p']}) {text}")
        subs = tree[t]
        order = SUBS_14.get(t, []) if modern else SUBS_OLD
        names = [s for s in order if s in subs or family == 1421] + [s for s in subs if s not in order]
        for sub in names:
            items = sorted(subs.get(sub, []), key=sort_key)
            indent = "  "
            if sub is not None:
                lines.append("  " + sub)
                indent = "    "
            plain = [it[1] for it in items if not it[0]]
            for r, text in zip(plain, sibling_texts(family, plain)):
                lines.append(f"{indent}({r['g']},{r['p']}) {text}")
            thirds = []
            for th, _ in items:
                if th and th not in thirds:
                    thirds.append(th)
            for th in thirds:
                lines.append(indent + th)
                recs = [it[1] for it in items if it[0] == th]
                for r, text in zip(recs, sibling_texts(family, recs)):
                    lines.append(f"{indent}  ({r['g']},{r['p']}) {text}")
    return lines


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--cli", default=os.environ.get("LUMO_CLI", "build-trees/src/cli/lumo-cli"))
    ap.add_argument("--out", default="data/trees")
    ap.add_argument("trees", nargs="*", type=int)
    a = ap.parse_args()
    for family in a.trees or list(COUNTS):
        rows = table_rows(a.cli, TABLE_OF.get(family, family))
        tops, tree = build(family, rows)
        lines = render(family, tops, tree, set(REQUIRED.get(family, [])), COUNTS[family], rows)
        path = os.path.join(a.out, f"TreeView{family}.txt")
        with open(path, "w", encoding="utf-8") as f:
            f.write(f"# TreeView{family}: drafted by scripts/gen_trees.py from the family tables; this file is the source of truth.\n")
            f.write("\n".join(lines) + "\n")
        n = sum(1 for l in lines if l.strip())
        print(f"{path}: {n} nodes (target {COUNTS[family]})", file=sys.stderr)


if __name__ == "__main__":
    main()
