# SPDX-License-Identifier: MIT
"""The browser test of the lab page's overview and keyboard pictures.

Called by export_page.py on the lab page it has loaded in headless Chromium:
the table of every student stands before the first chart, one row a student;
the class's most missed key is listed first; every student whose history holds
missed keys has a keyboard picture, and on ANNA's the key F (missed most) is
drawn darker than J (missed half as often), J darker than Q (never missed),
and Q white, as the pixels of the screenshot show them.
"""
import json

# What export_page.py's generate writes into the history's missed-keys field.
MOST_MISSED = "ANNA"
MISSED = {"ANNA": "f*20 j*10", "default": "e*1"}
WITHOUT_HISTORY = "DIRK"

OVERVIEW = """JSON.stringify((() => {
    const top = e => e ? Math.round(e.getBoundingClientRect().top + scrollY) : null;
    const sections = [...document.querySelectorAll('section.student')];
    const own = sections.filter(s => s.querySelector('h2').textContent.startsWith('%s'))[0];
    const keyboard = own ? own.querySelector('svg.keyboard') : null;
    const key = label => {
        if (!keyboard) return null;
        const g = [...keyboard.querySelectorAll('g.key')]
            .find(g => g.querySelector('text').textContent == label);
        if (!g) return null;
        const r = g.querySelector('rect').getBoundingClientRect();
        return [Math.round(r.left + scrollX), Math.round(r.top + scrollY), Math.round(r.width),
                Math.round(r.height), +g.dataset.misses];
    };
    const rows = [...document.querySelectorAll('table.students tbody tr')];
    return {
        rows: rows.length,
        trends: rows.filter(r => r.querySelector('svg.trend polyline')).length,
        table_top: top(document.querySelector('table.students')),
        first_chart_top: top(document.querySelector('svg.chart')),
        most_missed: [...document.querySelectorAll('ol.most-missed')]
            .map(o => o.querySelector('li').textContent),
        keyboards: sections.filter(s => s.querySelector('svg.keyboard'))
            .map(s => s.querySelector('h2').firstChild.textContent.trim()),
        keys: {F: key('F'), J: key('J'), Q: key('Q')},
    };
})())""" % MOST_MISSED


def lightness(image, box):
    """Red + green + blue of the key's fill, read near its top right corner,
    where no text is drawn."""
    left, top, width, _, _ = box
    return sum(image.getpixel((left + width - 9, top + 6)))


def faults(browser, image, students):
    """What is wrong with the overview and the keyboards of the page in `browser`,
    whose full-page screenshot is `image`; `students` are the page's names."""
    value = browser.send("Runtime.evaluate", {"expression": OVERVIEW, "returnByValue": True})
    f = json.loads(value["result"]["value"])
    bad = []
    if f["rows"] != len(students):
        bad.append("the table of students has %d rows, not %d" % (f["rows"], len(students)))
    if f["trends"] != len(students):
        bad.append("%d of %d rows draw a trend line" % (f["trends"], len(students)))
    if f["table_top"] is None or f["first_chart_top"] is None or \
            f["table_top"] >= f["first_chart_top"]:
        bad.append("the table of students (at %s) is not before the first chart (at %s)" %
                   (f["table_top"], f["first_chart_top"]))
    # ANNA's f*20 on 40 lines leads class 1 (the others' e*1, 14 x 40, after);
    # in class 2 e*1 on the 40 lines of each of 14 students (DIRK has none).
    if f["most_missed"] != ["f: 800", "e: 560"]:
        bad.append("the classes' most missed keys are %s" % f["most_missed"])
    expected = sorted(n for n in students if n != WITHOUT_HISTORY)
    if sorted(f["keyboards"]) != expected:
        bad.append("keyboards drawn for %s, not %s" % (sorted(f["keyboards"]), expected))
    keys = f["keys"]
    if any(keys[k] is None or keys[k][2] < 20 or keys[k][3] < 20 for k in keys):
        bad.append("%s's keyboard lacks the keys F, J and Q: %s" % (MOST_MISSED, keys))
        return bad
    if [keys[k][4] for k in ("F", "J", "Q")] != [800, 400, 0]:
        bad.append("the keys' counts are %s" % keys)
    f_, j, q = (lightness(image, keys[k]) for k in ("F", "J", "Q"))
    if not f_ < j < q or q < 3 * 250 or f_ > 3 * 150:
        bad.append("the keys are not darker where more were missed: F %d, J %d, Q %d" % (f_, j, q))
    return bad
