#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The run-time class importer of the script engine: the class sets and
// classes a script could use, with the properties it could reach. It is
// made at load and freed at unload; nothing in the module runs a script,
// so it only records what is registered.
class TImportadorClassesScript {
public:
    struct Propriedade {
        QString Nome;
        QString Tipo;
        bool Leitura = true;
        bool Escrita = true;
    };

    void RegistraConjunto(const QString& nome);
    void RegistraClasse(const QString& classe, const QList<Propriedade>& propriedades);

    const QStringList& Conjuntos() const { return conjuntos_; }
    // The properties of a registered class; null when it is not registered.
    const QList<Propriedade>* Propriedades(const QString& classe) const;

private:
    QStringList conjuntos_;
    QList<std::pair<QString, QList<Propriedade>>> classes_;
};

// The module-wide importer; null outside load and unload.
extern TImportadorClassesScript* ImportadorScript;
