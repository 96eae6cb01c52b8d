# Writes every *.sql file of DIR into OUT as a C++ raw string, reachable
# through kovrel::erpdb::embeddedScript(name).
file(GLOB files ${DIR}/*.sql)
list(SORT files)
set(body "// Generated from src/erpdb/*.sql. Do not edit.\n#include <QByteArray>\n#include <QString>\n\nnamespace kovrel::erpdb {\n\nQByteArray embeddedScript(const QString& name)\n{\n    (void)name;\n")
foreach(f IN LISTS files)
  get_filename_component(n ${f} NAME)
  file(READ ${f} content)
  string(APPEND body "    if (name == QLatin1String(\"${n}\")) {\n        static const char text[] = R\"KOVRELSQL(${content})KOVRELSQL\";\n        return QByteArray(text, sizeof(text) - 1);\n    }\n")
endforeach()
string(APPEND body "    return {};\n}\n\n} // namespace kovrel::erpdb\n")
file(WRITE ${OUT} "${body}")
