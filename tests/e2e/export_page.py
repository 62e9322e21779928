# SPDX-License-Identifier: MIT
"""The browser test of the register export's page.

generate LAB: writes the registers and histories of a lab's class directories
LAB/1 and LAB/2: 15 students each, 40 dated results a student, the register
holding each student's last ten. ANNA typed one result of 600 words per minute,
one of BERT's results holds 0 characters, and DIRK's results are in the
register only, recorded before the history: they have no date. Each history
line holds the keys missed (export_heatmap.MISSED).

oneday DIR: writes a class directory's register and history whose results were
all typed on one day.

check CHROMIUM PAGE PNG ONEDAY: loads PAGE in headless Chromium through its
DevTools pipe, fails on any console error, takes a screenshot of the whole page
into PNG and checks that every chart box holds pixels of its series' colour. The
same checks run first on a broken page, which they must find at fault. Then
what the page shows: its title, the table of students and the keyboards
shaded by the keys missed (export_heatmap.py), the scale the ordinary speeds
fill with the outlier marked at the top edge, only dates under the charts, every dot inside
its chart, who has not typed for 7 days, a result of 0 characters; and on the
page ONEDAY, one date under each chart. Exits 77 when Chromium cannot start.
"""
import base64
import datetime
import io
import json
import os
import re
import select
import subprocess
import sys
import tempfile
import time

import export_heatmap

NAMES = ["ANNA", "BERT", "CARL", "DORA", "EMIL", "FRIDA", "GRETA", "HANS", "IDA", "JONAS",
         "KARL", "LENA", "MAX", "NINA", "OTTO", "PAUL", "QUINN", "RITA", "SVEN", "TINA",
         "UWE", "VERA", "WALT", "XENIA", "YVES", "ZOE", "ALMA", "BENNO", "CORA", "DIRK"]
RESULTS = 40
OUTLIER = 600  # ANNA's result number 20
UNDATED = "DIRK"  # in the register only
ZERO_CHARACTERS = "BERT"  # his first result
SPEED_COLOUR = (0x2a, 0x6f, 0xdb)
ACCURACY_COLOUR = (0x1e, 0x9e, 0x4a)


def generate(lab):
    start = datetime.datetime(2026, 10, 5, 8, 30, tzinfo=datetime.timezone(datetime.timedelta(hours=1)))
    for c in range(2):
        students = NAMES[c * 15:(c + 1) * 15]
        register, history = [], []
        for s, name in enumerate(students):
            results = []
            for k in range(RESULTS):
                exercise = (s + k) % 48 + 1
                speed = 8 + k * (20 + s % 7) // RESULTS + (k * 7 + s) % 5
                if name == "ANNA" and k == 20:
                    speed = OUTLIER
                errors = (k * 3 + s) % 9
                characters = 300 + (k * 11 + s) % 120
                if name == ZERO_CHARACTERS and k == 0:
                    characters = 0
                when = start + datetime.timedelta(days=k * 1.6 + s * 0.05, minutes=s * 3)
                results.append((exercise, speed, errors))
                if name == UNDATED:
                    continue
                missed = export_heatmap.MISSED.get(name, export_heatmap.MISSED["default"])
                history.append((when, "%s,%s,%d,%d,%d,%d,seat%d,lab-pc-%02d,%s\r\n" % (
                    when.isoformat(timespec="seconds"), name, exercise, speed, errors,
                    characters, s, s, missed)))
            register.append('"%s"\r\n' % name)
            register += ["%d,%d,%d\r\n" % r for r in results[-10:]]
        for _ in range(15 - len(students)):
            register.append('""\r\n')
            register += ["0,0,0\r\n"] * 10
        directory = os.path.join(lab, str(c + 1))
        with open(os.path.join(directory, "REPORT.STU"), "w", newline="") as f:
            f.write("".join(register))
        with open(os.path.join(directory, "HISTORY.STU"), "w", newline="") as f:
            f.write("".join(line for _, line in sorted(history)))


def generate_one_day(directory):
    register = ['"ANNA"\r\n', "3,14,2\r\n", "4,17,1\r\n"] + ["0,0,0\r\n"] * 8
    register += ['""\r\n'] + ["0,0,0\r\n"] * 10
    register += (['""\r\n'] + ["0,0,0\r\n"] * 10) * 13
    with open(os.path.join(directory, "REPORT.STU"), "w", newline="") as f:
        f.write("".join(register))
    with open(os.path.join(directory, "HISTORY.STU"), "w", newline="") as f:
        f.write("2026-10-05T09:00:00+01:00,ANNA,3,14,2,300,a,pc\r\n"
                "2026-10-05T11:30:00+01:00,ANNA,4,17,1,320,a,pc\r\n")


class Browser:
    """Headless Chromium driven through --remote-debugging-pipe."""

    def __init__(self, binary):
        self.profile = tempfile.mkdtemp(prefix="clavitor-chromium-")
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()
        flags = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--hide-scrollbars",
                 "--user-data-dir=" + self.profile, "--remote-debugging-pipe"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium will not run as root inside its sandbox

        def pipes():
            # Copies first: either end may itself be descriptor 3 or 4.
            read_end, write_end = os.dup(to_browser_r), os.dup(from_browser_w)
            os.dup2(read_end, 3)
            os.dup2(write_end, 4)
        # The pipes go to descriptors 3 and 4, which closing the others would close.
        self.process = subprocess.Popen([binary] + flags + ["about:blank"], preexec_fn=pipes,
                                        close_fds=False, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.buffer = b""
        self.next_id = 0
        self.events = []
        self.session = None

    def send(self, method, params=None, session=True, timeout=20):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        while True:
            reply = self.receive(timeout)
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError("%s: %s" % (method, reply["error"]))
                return reply.get("result", {})
            self.events.append(reply)

    def receive(self, timeout):
        deadline = time.monotonic() + timeout
        while b"\0" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.from_browser], [], [], left)[0]:
                raise TimeoutError("no answer from Chromium")
            chunk = os.read(self.from_browser, 1 << 20)
            if not chunk:
                raise EOFError("Chromium closed its pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def wait_for(self, method, timeout=20):
        deadline = time.monotonic() + timeout
        while True:
            for i, event in enumerate(self.events):
                if event.get("method") == method:
                    return self.events.pop(i)
            self.events.append(self.receive(max(0.1, deadline - time.monotonic())))

    def open_page(self):
        target = self.send("Target.createTarget", {"url": "about:blank"}, session=False)
        attached = self.send("Target.attachToTarget",
                             {"targetId": target["targetId"], "flatten": True}, session=False)
        self.session = attached["sessionId"]
        for domain in ("Page", "Runtime", "Log"):
            self.send(domain + ".enable")

    def close(self):
        try:
            self.send("Browser.close", session=False, timeout=5)
        except Exception:
            pass
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        subprocess.run(["rm", "-rf", self.profile], check=False)


def console_errors(events):
    errors = []
    for e in events:
        method, params = e.get("method"), e.get("params", {})
        if method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert"):
            errors.append("console: %s" % [a.get("value") for a in params.get("args", [])])
        elif method == "Runtime.exceptionThrown":
            errors.append("exception: %s" % params.get("exceptionDetails", {}).get("text"))
        elif method == "Log.entryAdded" and params.get("entry", {}).get("level") == "error":
            errors.append("log: %s" % params["entry"].get("text"))
    return errors


def load(browser, path):
    """Load a page; its console errors, chart boxes and full-page screenshot."""
    from PIL import Image
    browser.events.clear()
    browser.send("Emulation.setDeviceMetricsOverride",
                 {"width": 1100, "height": 800, "deviceScaleFactor": 1, "mobile": False})
    browser.send("Page.navigate", {"url": "file://" + os.path.abspath(path)})
    browser.wait_for("Page.loadEventFired")
    height = browser.send("Runtime.evaluate", {
        "expression": "document.documentElement.scrollHeight", "returnByValue": True})
    height = int(height["result"]["value"])
    browser.send("Emulation.setDeviceMetricsOverride",
                 {"width": 1100, "height": height, "deviceScaleFactor": 1, "mobile": False})
    boxes = browser.send("Runtime.evaluate", {"returnByValue": True, "expression": """
        JSON.stringify([...document.querySelectorAll('svg.chart')].map(e => {
            const r = e.getBoundingClientRect();
            return [e.classList.contains('accuracy') ? 'accuracy' : 'speed',
                    Math.round(r.left + scrollX), Math.round(r.top + scrollY),
                    Math.round(r.width), Math.round(r.height)];
        }))"""})
    boxes = json.loads(boxes["result"]["value"])
    shot = browser.send("Page.captureScreenshot", {"format": "png", "captureBeyondViewport": True},
                        timeout=60)
    png = base64.b64decode(shot["data"])
    # Console messages of the load may still be on their way.
    try:
        while True:
            browser.events.append(browser.receive(0.3))
    except TimeoutError:
        pass
    return console_errors(browser.events), boxes, png, Image.open(io.BytesIO(png)).convert("RGB")


def undrawn(boxes, image):
    """The chart boxes without at least 20 pixels of their series' colour."""
    pixels = image.load()
    bad = []
    for kind, left, top, width, height in boxes:
        colour = ACCURACY_COLOUR if kind == "accuracy" else SPEED_COLOUR
        count = 0
        for y in range(max(top, 0), min(top + height, image.height)):
            for x in range(max(left, 0), min(left + width, image.width)):
                if pixels[x, y] == colour:
                    count += 1
        if count < 20:
            bad.append("%s chart at (%d, %d): %d pixels of its colour" % (kind, left, top, count))
    return bad


FACTS = """JSON.stringify((() => {
    const charts = [...document.querySelectorAll('svg.chart')];
    const axis = [];      // the texts under the plots, chart by chart
    const cut = [];       // dots not wholly inside their chart
    for (const svg of charts) {
        const w = +svg.getAttribute('width'), h = +svg.getAttribute('height');
        axis.push([...svg.querySelectorAll('text')].filter(t => t.getAttribute('y') == '200')
                  .map(t => t.textContent));
        for (const c of svg.querySelectorAll('circle')) {
            const x = +c.getAttribute('cx'), y = +c.getAttribute('cy'), r = +c.getAttribute('r');
            if (x - r < 0 || x + r > w || y - r < 0 || y + r > h) cut.push(c.textContent);
        }
    }
    const outlier = [...document.querySelectorAll('svg.chart.speed circle')]
        .filter(c => c.textContent.includes(' %d words per minute'));
    const marked = outlier.map(c => [+c.getAttribute('cy'),
        [...c.parentNode.querySelectorAll('path')].some(p => p.textContent == c.textContent)]);
    const scale = (document.body.innerText.match(/speed 0 to (\\d+) words per minute/) || [])[1];
    const idle = [...document.querySelectorAll('table.summary tr')]
        .filter(r => r.textContent.startsWith('Not typed for 7 days'))
        .map(r => r.lastElementChild.textContent)[0];
    const zero = [...document.querySelectorAll('section')]
        .filter(s => s.querySelector('h2').textContent.startsWith('%s'))
        .map(s => [...s.querySelectorAll('details tbody tr')][0].lastElementChild.textContent)[0];
    return {title: document.title, h1: document.querySelector('h1').textContent, axis, cut,
            marked, scale: scale ? +scale : null, idle, zero};
})())""" % (OUTLIER, ZERO_CHARACTERS)


def facts(browser):
    value = browser.send("Runtime.evaluate", {"expression": FACTS, "returnByValue": True})
    return json.loads(value["result"]["value"])


def page_faults(f):
    """What is wrong with what the lab page shows."""
    bad = []
    if f["title"] != "Lab register: lab" or f["h1"] != "Lab register: lab":
        bad.append("the page is titled %r, headed %r, not by the lab's folder" % (f["title"], f["h1"]))
    # The ordinary speeds reach about 40: one result of 600 must not set the scale.
    if f["scale"] is None or f["scale"] > 60:
        bad.append("the speed scale goes to %s after one result of %d" % (f["scale"], OUTLIER))
    if not f["marked"] or any(cy != 14 or not mark for cy, mark in f["marked"]):
        bad.append("the result of %d is not at the top edge under its mark: %s" % (OUTLIER, f["marked"]))
    dates = [t for texts in f["axis"] for t in texts]
    not_dates = sorted({t for t in dates if not re.fullmatch(r"\d{4}-\d\d-\d\d", t)})
    if not_dates:
        bad.append("under the charts, where the dates are: %s" % not_dates)
    if f["cut"]:
        bad.append("%d dots cut by their chart's edge, the first: %s" % (len(f["cut"]), f["cut"][0]))
    if f["idle"] is None or UNDATED in f["idle"]:
        bad.append("'Not typed for 7 days' lists a student whose results have no date: %s" % f["idle"])
    if f["zero"] != "0.0":
        bad.append("a result of 0 characters shows %r errors per 100 characters, not 0.0" % f["zero"])
    return bad


def one_day_faults(f):
    bad = []
    for texts in f["axis"]:
        if len(texts) != 1:
            bad.append("one day of results shows the dates %s under a chart" % texts)
            break
    return bad


def check(binary, page, png_path, one_day_page):
    started = time.monotonic()
    try:
        import PIL  # noqa: F401
    except ImportError:
        print("FAIL: Python's imaging library is missing (python3-pil, in scripts/test-packages)")
        return 1
    try:
        browser = Browser(binary)
        browser.send("Browser.getVersion", session=False)
        browser.open_page()
    except (OSError, TimeoutError, EOFError, RuntimeError) as e:
        print("SKIP: Chromium cannot start here (%s)" % e)
        return 77
    failures = []
    try:
        # A broken page first: an empty chart and a missing picture must be found.
        broken = os.path.join(os.path.dirname(page), "broken.html")
        with open(broken, "w") as f:
            f.write('<!DOCTYPE html><html><body><img src="missing.png">'
                    '<svg class="chart speed" width="200" height="100"></svg></body></html>')
        errors, boxes, _, image = load(browser, broken)
        if not errors:
            failures.append("the broken page's missing picture raised no console error")
        if len(undrawn(boxes, image)) != 1:
            failures.append("the broken page's empty chart was not found empty")

        errors, boxes, png, image = load(browser, page)
        with open(png_path, "wb") as f:
            f.write(png)
        failures += errors
        speed = sum(1 for b in boxes if b[0] == "speed")
        accuracy = sum(1 for b in boxes if b[0] == "accuracy")
        # The undated student's results hold no characters: no accuracy chart.
        if speed != len(NAMES) or accuracy != len(NAMES) - 1:
            failures.append("%d speed and %d accuracy charts, not %d and %d" %
                            (speed, accuracy, len(NAMES), len(NAMES) - 1))
        failures += undrawn(boxes, image)
        failures += page_faults(facts(browser))
        failures += export_heatmap.faults(browser, image, NAMES)
        errors, _, _, _ = load(browser, one_day_page)
        failures += errors
        failures += one_day_faults(facts(browser))
        print("page %dx%d, %d chart boxes, screenshot %s, %.1f s" % (
            image.width, image.height, len(boxes), png_path, time.monotonic() - started))
    finally:
        browser.close()
    for f in failures:
        print("FAIL: " + f)
    if not failures:
        print("PASS")
    return 1 if failures else 0


if __name__ == "__main__":
    if sys.argv[1] == "generate":
        generate(sys.argv[2])
    elif sys.argv[1] == "oneday":
        generate_one_day(sys.argv[2])
    else:
        sys.exit(check(sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5]))
