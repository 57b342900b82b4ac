# cmake --install <build> --prefix <dir> gives <dir>/bin/quorvanta and the data
# it reads at run time under <dir>/share/quorvanta (found there by
# qv::os::dataPath()); nothing of the tests, libraries or headers.

install(TARGETS quorvanta quorvanta-pac-demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The SAT catalogues the demo firm is filled from, as the CSV files of the
# sources with every sub-folder (csv/, full/: the whole product and service
# list) and the notes on their source; the setting SAT_CATALOGS overrides them
# at run time.
install(DIRECTORY "${QV_DATA_DIR}/sat/catalogs/" DESTINATION ${QV_INSTALL_DATADIR}/sat/catalogs
        FILES_MATCHING PATTERN "*.csv" PATTERN "README.md")

# The demo company's seal certificate and key (the SAT's public test pair),
# copied into the data folder when the demo is created; the same relative path
# as in the source tree, so the program finds them from either.
install(DIRECTORY "${PROJECT_SOURCE_DIR}/database/demo/csd" DESTINATION ${QV_INSTALL_DATADIR}/database/demo)

# The SAT's matrices of validation errors: the texts of the rules a document
# is checked against before it is sealed and by the demo stamping service.
install(DIRECTORY "${QV_DATA_DIR}/sat/matrices/" DESTINATION ${QV_INSTALL_DATADIR}/sat/matrices
        FILES_MATCHING PATTERN "*.csv" PATTERN "README.md")

# The CFDI 4.0 schema and its complements, which the demo stamping service
# checks documents against.
install(DIRECTORY "${QV_DATA_DIR}/sat/xsd/" DESTINATION ${QV_INSTALL_DATADIR}/sat/xsd)

# The SAT's transformations of the original string, which give the string of a
# document with a complement the program has no sequence of its own for.
install(DIRECTORY "${QV_DATA_DIR}/sat/xslt/" DESTINATION ${QV_INSTALL_DATADIR}/sat/xslt
        FILES_MATCHING PATTERN "*.xslt" PATTERN "*.xsl")

# Report templates: the whole folder, read when installing, so a template
# added later (or the folder itself) is installed without touching this file.
install(DIRECTORY "${PROJECT_SOURCE_DIR}/reports" DESTINATION ${QV_INSTALL_DATADIR} OPTIONAL)
