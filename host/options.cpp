/*
 * Turns the host's command-line arguments into HostOptions in one left-to-right pass, raising
 * UsageError for anything it cannot follow. A bare word, a lone "-" or any word after "--" is the
 * database path the first time. A second bare word is accepted only as "V" in any case, and only
 * at index 1, where it sets passosSubstituicao. --empresa and --usuario take their value after "="
 * or as the next argument, and it must be a whole number. hostUsage gives the matching help text.
 */
#include "options.h"

namespace {

int wholeNumber(const QString& option, const QString& value) {
    bool ok = false;
    // Empty text, text such as "12a" or a number beyond int's range leaves ok false and raises.
    const int number = value.toInt(&ok);
    if (!ok)
        throw UsageError(QStringLiteral("%1 needs a whole number, not '%2'").arg(option, value));
    return number;
}

} // namespace

HostOptions parseHostOptions(const QStringList& arguments) {
    HostOptions options;
    bool onlyPositional = false;
    bool databaseGiven = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Only the first "--" switches modes; a later "--" is then taken as a positional word.
        if (!onlyPositional && argument == QLatin1String("--")) {
            onlyPositional = true;
            continue;
        }
        if (onlyPositional || !argument.startsWith(u'-') || argument == QLatin1String("-")) {
            if (!databaseGiven) {
                databaseGiven = true;
                options.database = argument;
                continue;
            }
            // Example: "db.sqlite v" sets passosSubstituicao. "a b" raises because b is not V, and
            // "db.sqlite V V" raises because the flag is already set.
            if (argument.toUpper() != u"V" || options.passosSubstituicao)
                throw UsageError(
                    QStringLiteral("only one database may be given, not also '%1'").arg(argument));
            // The module reads it as the program's second argument.
            if (i != 1)
                throw UsageError(QStringLiteral("'%1' must come second, right after the database")
                                     .arg(argument));
            options.passosSubstituicao = true;
            continue;
        }
        // Help is only flagged and parsing goes on, so a bad argument after it still raises before
        // the help is shown.
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            options.help = true;
            continue;
        }
        if (argument == QLatin1String("--relatorio-gerencial")) {
            options.relatorioGerencial = true;
            continue;
        }
        // --empresa N and --empresa=N alike.
        QString name = argument;
        std::optional<QString> value;
        // "--empresa=3" splits into "--empresa" and "3"; "--empresa=" gives an empty value, which
        // wholeNumber refuses.
        if (const qsizetype eq = argument.indexOf(u'='); eq > 0) {
            name = argument.left(eq);
            value = argument.mid(eq + 1);
        }
        // target points at the optional being filled, so both options share the value handling
        // below; repeating an option overwrites its earlier value.
        std::optional<int>* target = nullptr;
        if (name == QLatin1String("--empresa"))
            target = &options.empresa;
        else if (name == QLatin1String("--usuario"))
            target = &options.usuario;
        else
            throw UsageError(QStringLiteral("unknown option '%1'").arg(name));
        // Without "=", the next argument is consumed whatever it looks like: "--empresa -1" gives
        // -1, while "--empresa --usuario" fails as not a whole number.
        if (!value) {
            if (i + 1 >= arguments.size())
                throw UsageError(QStringLiteral("%1 needs a value").arg(name));
            value = arguments[++i];
        }
        *target = wholeNumber(name, *value);
    }
    return options;
}

QString hostUsage() {
    return QStringLiteral(
        "Usage: kovrel-host [options] [database]\n"
        "       kovrel-host database V [options]\n"
        "Runs the report module as the ERP's main program does: opens the database,\n"
        "logs a company and a user in, loads libkovrel.so from this program's folder\n"
        "and opens the main window, whose menus open the module's screens.\n"
        "\n"
        "  database        SQLite file of the ERP database (default: demo.db beside\n"
        "                  this program, built from the demo data on first run)\n"
        "  V               (any case, right after the database) the ICMS tax\n"
        "                  substitution of a purchase line shows its steps\n"
        "  --empresa N     company code (default: the lowest in the database)\n"
        "  --usuario N     user code (default: the lowest in the database)\n"
        "  --relatorio-gerencial\n"
        "                  open the management report (ImprimeRelatorio) at once and\n"
        "                  end when it closes, without the main window\n"
        "  -h, --help      show this text\n");
}
