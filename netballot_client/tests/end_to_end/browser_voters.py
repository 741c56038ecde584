#!/usr/bin/python3
"""Students voting from web browsers: one headless Debian Chromium, one tab per student.

Each tab opens the address, waits for the waiting screen, votes when the host starts the
vote and waits for the end. Prints one line per step for the test that runs the host:
"ready <tab> <ms from opening the address to the waiting screen>", "voted <tab>",
"resumed <tab> <screen>" and "ended <tab>". Exits 0 when every tab has seen the end.

With --numbers (one student number per tab), each tab gives its number when the vote
starts, and after the votes a private window (a browser without the tabs' storage) tries
the first tab's number: "private refused <reason shown>" once it has closed again.

With --shots, waits for the vote, picks the second answer, saves the page at phone and
laptop sizes into that folder and exits.
"""
import argparse
import shutil
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

STEP_SECONDS = 180


def browser(private=False):
    options = webdriver.ChromeOptions()
    if private:
        options.add_argument("--incognito")
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--disable-dev-shm-usage", "--lang=ko"):
        options.add_argument(flag)
    profile = tempfile.mkdtemp(prefix="kelvora-chromium-")
    options.add_argument("--user-data-dir=" + profile)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    return driver, profile


def say(line):
    print(line, flush=True)


def shown(driver, screen):
    return driver.execute_script("var e = document.getElementById(arguments[0]); return !!e && !e.hidden;", screen)


def wait_for(driver, tabs, screen):
    """Waits until every tab shows the screen; returns the tabs in the order they did."""
    deadline = time.monotonic() + STEP_SECONDS
    left = list(tabs)
    done = []
    while left:
        for tab in list(left):
            driver.switch_to.window(tab)
            if shown(driver, screen):
                left.remove(tab)
                done.append(tab)
        if time.monotonic() > deadline:
            raise TimeoutError("screen %s not shown in %d tabs" % (screen, len(left)))
        time.sleep(0.1)
    return done


def vote(driver, answers):
    for answer in answers:
        buttons = driver.find_elements(By.CSS_SELECTOR, "#answers .answer")
        buttons[answer].click()
        driver.find_element(By.ID, "next").click()


def give_number(driver, number):
    box = driver.find_element(By.ID, "numberBox")
    box.click()
    box.send_keys(number)
    driver.find_element(By.ID, "numberButton").click()


def try_private_window(url, number):
    """A private window with a used number: returns the reason it was shown."""
    driver, profile = browser(private=True)
    try:
        driver.get(url)
        wait_for(driver, [driver.current_window_handle], "number")
        give_number(driver, number)
        deadline = time.monotonic() + STEP_SECONDS
        while not shown(driver, "numberRefusedText"):
            if time.monotonic() > deadline:
                raise TimeoutError("no refusal shown")
            time.sleep(0.1)
        if shown(driver, "voting"):
            raise RuntimeError("the private window reached the vote")
        return driver.find_element(By.ID, "numberRefusedText").text
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


def take_shots(driver, url, folder):
    driver.get(url)
    wait_for(driver, [driver.current_window_handle], "voting")
    driver.find_elements(By.CSS_SELECTOR, "#answers .answer")[1].click()
    for name, width, height in (("phone", 360, 740), ("laptop", 1280, 800)):
        driver.set_window_size(width, height)
        time.sleep(0.3)
        driver.save_screenshot("%s/page-%s.png" % (folder, name))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--url", required=True)
    parser.add_argument("--votes", default="0,0;1,1;2,0", help="per tab the 0-based answers, items split by ','")
    parser.add_argument("--numbers", help="per tab the student number, split by ';'")
    parser.add_argument("--shots")
    args = parser.parse_args()

    driver, profile = browser()
    try:
        if args.shots:
            take_shots(driver, args.url, args.shots)
            return 0
        votes = [[int(a) for a in tab.split(",")] for tab in args.votes.split(";")]
        tabs = [driver.current_window_handle]
        for _ in votes[1:]:
            driver.switch_to.new_window("tab")
            tabs.append(driver.current_window_handle)
        for index, tab in enumerate(tabs):
            driver.switch_to.window(tab)
            driver.get(args.url)
            wait_for(driver, [tab], "waiting")
            ms = driver.execute_script("return Math.round(performance.now());")
            say("ready %d %d" % (index, ms))

        numbers = args.numbers.split(";") if args.numbers else []
        if numbers:
            wait_for(driver, tabs, "number")
            for index, tab in enumerate(tabs):
                driver.switch_to.window(tab)
                give_number(driver, numbers[index])
        # The first tab reloads while it waits for the vote: the same voter comes back.
        wait_for(driver, tabs, "voting")
        driver.switch_to.window(tabs[0])
        driver.refresh()
        wait_for(driver, [tabs[0]], "voting")
        say("resumed 0 voting")
        for index, tab in enumerate(tabs):
            driver.switch_to.window(tab)
            vote(driver, votes[index])
        wait_for(driver, tabs, "thanks")
        for index in range(len(tabs)):
            say("voted %d" % index)

        # Reloaded after voting: told so, and never asked again.
        driver.switch_to.window(tabs[1])
        driver.refresh()
        wait_for(driver, [tabs[1]], "already")
        say("resumed 1 already")

        if numbers:
            say("private refused %s" % try_private_window(args.url, numbers[0]))

        wait_for(driver, tabs, "ended")
        for index in range(len(tabs)):
            say("ended %d" % index)
        return 0
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
