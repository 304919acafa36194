#!/usr/bin/env python3
"""Turns a D-Bus interface file into a header with two classes: <Class>Server, whose pure virtual members a
program implements, and <Class>Proxy, through which others call them.

An out argument named "result" is a result code. A method annotated org.velmora.Tessaly.Postable also gets a
Post<Name> member in the proxy, which doesn't wait; one annotated org.velmora.Tessaly.Askable gets an
Ask<Name> member, which doesn't wait either and hands the answer to a function.
"""

import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

TYPES = {"s": "QString", "b": "bool", "n": "short", "i": "int", "d": "double",
         "ai": "QList<int>", "as": "QStringList", "a{sv}": "QVariantMap"}

HEADER = '''#pragma once

#include "platform/automation/proxy.h"
#include "platform/automation/server.h"

namespace tessaly::automation {{

class {name}Server : public Server {{
public:
{virtuals}

protected:
    {name}Server() : Server("{name}", R"xml({xml})xml")
    {{
{bindings}
    }}
}};

class {name}Proxy : public Proxy {{
public:
    static constexpr char kClassName[] = "{name}";

    explicit {name}Proxy(QString busName = {{}}) : Proxy(kClassName, std::move(busName)) {{}}

{calls}
}};

}}
'''


def parameter(signature, name):
    cpp = TYPES[signature]
    return f"const {cpp}& {name}" if cpp.startswith("Q") else f"{cpp} {name}"


def method_lines(method, server):
    name = method.get("name")
    inputs = [arg for arg in method.findall("arg") if arg.get("direction") != "out"]
    output = method.find("arg[@direction='out']")
    if output is None:
        returned = "void"
    else:
        returned = "Result" if output.get("name") == "result" else TYPES[output.get("type")]
    parameters = ", ".join(parameter(arg.get("type"), arg.get("name")) for arg in inputs)
    arguments = ", ".join([f'"{name}"'] + [arg.get("name") for arg in inputs])

    call = f"{returned} {name}({parameters}) const {{ return Call<{returned}>({arguments}); }}"
    if method.find("annotation[@name='org.velmora.Tessaly.Postable']") is not None:
        call += f"\n    void Post{name}({parameters}) const {{ Post({arguments}); }}"
    if method.find("annotation[@name='org.velmora.Tessaly.Askable']") is not None:
        answered = f"std::function<void(Result, std::optional<{returned}>)> answered"
        asked = ", ".join([f'"{name}"', "context", "std::move(answered)"] + [arg.get("name") for arg in inputs])
        call += (f"\n    void Ask{name}({', '.join(['QObject* context', answered] + ([parameters] if parameters else []))})"
                 f" const {{ Ask<{returned}>({asked}); }}")
    yield f"virtual {returned} {name}({parameters}) = 0;", f'AddMethod("{name}", &{server}::{name});', call


def property_lines(prop, server):
    name, cpp = prop.get("name"), TYPES[prop.get("type")]
    if "read" in prop.get("access"):
        yield (f"virtual {cpp} Get{name}() = 0;", f'AddGetter("{name}", &{server}::Get{name});',
               f'{cpp} Get{name}() const {{ return FromBus<{cpp}>(GetProperty("{name}")); }}')
    if "write" in prop.get("access"):
        setter = f"void Set{name}({parameter(prop.get('type'), 'value')})"
        yield (f"virtual {setter} = 0;", f'AddSetter("{name}", &{server}::Set{name});',
               f'{setter} const {{ SetProperty("{name}", ToBus(value)); }}')


def main(source, target):
    interface = ElementTree.parse(source).find("interface")
    name = interface.get("name").rsplit(".", 1)[1]
    writers = {"method": method_lines, "property": property_lines}
    members = [lines for member in interface for lines in writers[member.tag](member, f"{name}Server")]
    virtuals, bindings, calls = zip(*members)

    Path(target).parent.mkdir(parents=True, exist_ok=True)
    Path(target).write_text(HEADER.format(
        name=name, xml=ElementTree.tostring(interface, encoding="unicode"),
        virtuals="\n".join("    " + line for line in virtuals),
        bindings="\n".join("        " + line for line in bindings),
        calls="\n".join("    " + line for line in calls)), encoding="utf-8")


if __name__ == "__main__":
    main(*sys.argv[1:])
