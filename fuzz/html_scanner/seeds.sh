#!/bin/bash
# A few pages to start from, with every tag that the scanner looks at.
printf '%s\n' '<html><head><base href="http://example.org/pics/"><title>Sea</title></head>' \
    '<body><IMG SRC="a.jpg" alt="a > b"><a href=one.html>one</a><Img src='"'"'b.jpg'"'"' width=3>' \
    '<map><AREA HREF="map.html"></map><frameset><frame src="f.html"></frameset>' \
    '<a	href = " spaced.html ">x</a></body></html>' > page.html
printf '<img src="caf\xc3\xa9 1.jpg"><a href="pa\nge.html">' > bytes.html
printf '<meta name="robots" content="noindex, nofollow"><a href="b.html">' > nofollow.html
printf '<a href="open.html>text <img src=<base href=>' > unfinished.html
