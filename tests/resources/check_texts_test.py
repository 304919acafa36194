#!/usr/bin/env python3
"""The texts check finds a literal in each of the ways that it can reach the user, and none that is only a key,
a name, or another call's argument."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
from check_texts import faults_of  # noqa: E402

SHOWN = [
    'QMessageBox::warning(this, LoadString(ids::Title), "Disk is full");',
    'label->setText(u"Disk is full"_s);',
    'ReportMessageText(QString::fromUtf8("Disk is full"));',
    'button->setToolTip(QLatin1String("Disk is full"));',
    'label->setText(full ? "Disk is full" : LoadString(ids::Free));',
    'label->setText(full ? LoadString(ids::Free) : "Disk is full");',
    'ReportMessageText(LoadString(ids::Disk) + " Disk is full");',
    'label->setText(QStringLiteral(R"(Disk is full)"));',
    'box.setText(\n    FormatString(ids::Disk, {name}) +\n    "Disk is full");',
    'combo->addItems({"Disk is full", LoadString(ids::Free)});',
    'throw Error({.description = "Disk is full"});',
]
NOT_SHOWN = [
    'action.setStatusTip(declaration["prompt words"]);',
    'label->setText(FormatString(ids::Disk, {Describe("Disk is full")}));',
    'label->setText(Lookup("Disk is full"));',
    '// label->setText("Disk is full");',
    '/* label->setText("Disk is full"); */',
    'const char* text = "label->setText(\\"Disk is full\\")";',
    'button->setObjectName("Disk is full");',
    'addAction(LoadString(ids::Go), [this] { Log("Disk is full"); });',
    'label->setText(LoadString(ids::Disk)); Log("Disk is full");',
    'label->setText("<b>%1</b>");',
    'throw Error(path + "Disk is full"); // texts check: not shown',
    "label->setText(QString('\"') + LoadString(ids::Disk));",
]


class ShownLiterals(unittest.TestCase):
    def test_every_way_to_the_user_is_found(self):
        for source in SHOWN:
            with self.subTest(source=source):
                faults = list(faults_of(source))
                self.assertEqual(len(faults), 1, faults)
                self.assertIn("Disk is full\"", faults[0][1])
        self.assertEqual([number for number, _ in faults_of(SHOWN[8])], [3])

    def test_keys_names_comments_and_other_calls_are_not(self):
        for source in NOT_SHOWN:
            with self.subTest(source=source):
                self.assertEqual(list(faults_of(source)), [])


if __name__ == "__main__":
    unittest.main()
