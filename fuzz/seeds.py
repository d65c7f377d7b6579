#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets that read table cells and stored texts, from the
shipped tables in assets/Config_SO:
  guide_step_args  every tutorial row as "<eventType>\\n<eventArg>"
  room_layout      each chapter's stored furniture and clothing layouts, every variant chosen
  mailbox_ranks    a mailbox of song-board and album-board mails for each chapter's levels
  room_rows        every furniture and clothing row, one cell per line
  shop_awards      every shop row's award cell
Run from anywhere: python3 fuzz/seeds.py"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLES = ROOT / "assets" / "Config_SO"
CORPUS = ROOT / "fuzz" / "corpus"


def rows(name):
    table = json.loads((TABLES / f"SO_{name}.json").read_text(encoding="utf-8"))
    return [dict(zip(table["columns"], r)) for r in table["rows"]]


def write(target, name, text):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_text(text, encoding="utf-8")


def by_chapter(table):
    chapters = {}
    for r in rows(table):
        chapters.setdefault(int(r["id"]) // 1000, []).append(int(r["id"]))
    return chapters


def guide():
    for r in rows("GuideConfig"):
        write("guide_step_args", r["id"], f'{r["eventType"]}\n{r["eventArg"]}')


def layouts():
    for chapter, ids in by_chapter("FurnitureConfig").items():
        for v in (1, 2, 3, 4):
            write("room_layout", f"furniture{chapter}_{v}", "".join(f"{i * 10 + v}," for i in ids))
    for chapter, ids in by_chapter("ClothingConfig").items():
        for v in (0, 1, 2, 3):
            write("room_layout", f"cloth{chapter}_{v}", "".join(f"{i * 10 + v}," for i in ids))


def mails():
    levels = {}
    for r in rows("PianoLevelConfig"):
        levels.setdefault(int(r["level_id"]) // 100, []).append(int(r["level_id"]))
    awards = [{"type": 101, "id": 1001, "count": 10, "coin": 0}]
    for chapter, ids in levels.items():
        ranks = [str(k + 1) if k % 2 == 0 else f"0.{k + 1}" for k in range(len(ids))]
        box = [
            {"mailId": 1, "status": 0, "awards": awards, "time": "2025-06-09T00:00:00Z",
             "expirationTime": "2025-09-22T00:00:00Z", "levelId": ids, "chapterId": chapter, "ranking": ranks},
            {"mailId": 3, "status": 1, "awards": awards, "time": "2025-06-09T00:00:00Z",
             "expirationTime": "2025-09-22T00:00:00Z", "chapterId": chapter, "ranking": ["0.3"]},
        ]
        write("mailbox_ranks", f"chapter{chapter}", json.dumps(box, separators=(",", ":")))


def room_rows():
    for table, kind in (("FurnitureConfig", "furniture"), ("ClothingConfig", "clothing")):
        for r in rows(table):
            write("room_rows", f'{kind}{r["id"]}', "\n".join([kind] + [r[c] for c in r]))


def shop():
    for r in rows("PayConfig"):
        write("shop_awards", r["id"], r["award"])


if __name__ == "__main__":
    for make in (guide, layouts, mails, room_rows, shop):
        make()
