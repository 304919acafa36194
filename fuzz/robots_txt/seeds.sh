#!/bin/bash
# A few files to start from: records for us and for all, comments, and lines ended in every way.
printf 'User-agent: *\nDisallow: /cgi-bin/\nDisallow: /tmp\nAllow: /tmp/pics/\n\nUser-agent: tessaly\nDisallow: /private # ours\n' > records.txt
printf '# none\r\nUser-agent: other\r\nUser-agent: TESSALY/3.0\r\nDisallow: /\r\nAllow: /pics\r\n' > crlf.txt
printf 'User-agent: *\rDisallow:\r\rUser-agent: badbot\rDisallow: /\r' > cr.txt
printf '\xef\xbb\xbfUser-agent: *\nDisallow: /search?q=\nDisallow: /caf\xc3\xa9\n' > utf8.txt
