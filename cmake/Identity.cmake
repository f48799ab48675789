# The one source of the program's identity: the Windows version resource and, on Linux, Qt's
# application name, organisation and version (which also name the data folder) come from here.
set(LIRAFON_VERSION "1.0.0+2003")
set(LIRAFON_NUMERIC_VERSION "1.0.0.2003")
set(LIRAFON_PRODUCT_NAME "Lirafon")
set(LIRAFON_COMPANY_NAME "com.lirafon")
set(LIRAFON_FILE_DESCRIPTION "Lira Fon")
set(LIRAFON_INTERNAL_NAME "lirafon_app")
# The installed desktop file's name, without ".desktop"; the media session names it too.
set(LIRAFON_DESKTOP_ENTRY "lirafon")
set(LIRAFON_LEGAL_COPYRIGHT "Copyright (C) 2026 Lirafon. All rights reserved.")
