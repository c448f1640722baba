# Copies the text file SOURCE to OUTPUT with every line ended by CR LF,
# as Windows editors expect (older Notepad shows a file of bare line
# feeds as one line). A line that already ends in CR LF keeps it.
#
#   cmake -DSOURCE=... -DOUTPUT=... -P crlf_text.cmake
file(READ ${SOURCE} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUTPUT} "${text}")
