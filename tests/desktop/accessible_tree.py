#!/usr/bin/python3
"""Prints what a screen reader finds of a running application: one line for
each of its accessible objects, depth first, with its role, name and
description separated by tabs.

Usage: accessible_tree.py APPLICATION-NAME. Exits 1 when no application of
that name is registered with the accessibility bus.
"""
import sys

import pyatspi


def walk(node):
    print(f"{node.getRoleName()}\t{node.name}\t{node.description}")
    for child in node:
        if child is not None:
            walk(child)


def main(name):
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.name == name:
            walk(application)
            return 0
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
