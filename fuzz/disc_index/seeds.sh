#!/bin/bash
# A few indexes to start from, in UTF-8 and in CP1252.
printf '[CDIndex]\r\nFileCount=2\r\nBackgroundMusic=music\\tune.mid\r\nDelay=3000\r\nShowNames=1\r\n[File1]\r\nFile=PICS\\ONE.JPG\r\nFieldCount=3\r\nField1=Title||Sea\r\nField2=Place||a||b\r\nField3=Bare\r\n[File2]\r\nFile=two.jpg\r\n' > utf8.ndx
printf '[cdindex]\nfilecount=-1\n[file1]\nfile="Caf\xe9.jpg"\nfieldcount=12\nfield1=Title||\x80\n' > cp1252.ndx
