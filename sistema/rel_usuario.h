// The user-designed reports ("Relatórios do usuário"): rows of
// SI_RELATORIOS with USUARIO = 1, each a template over the employee list
// that FO_SP_REL_FUNCIONARIOS writes into FO_REL_FUNCIONARIOS. A new report
// starts as a copy of "fo_funcionarios.fr3". TFrmRelUsu (ui/) is the screen,
// with the designer of desenho_relatorio.h on its page "Montagem".
#pragma once

#include "declaracao_tela.h"

#include <QByteArray>

namespace zorv {

class TRelatorios;

const DeclaracaoTela& DeclaracaoRelUsu();

class RelUsu : public RegrasCadastro {
public:
    explicit RelUsu(ControladorRegistro* dados);

    static inline const QString kModeloBase = QStringLiteral("fo_funcionarios.fr3");

    // A name without "fr3" gets ".fr3".
    static QString NomeComExtensao(const QString& nome);

    // USUARIO 1, MODELO 0.
    void NovoRegistro() override;
    // The name's extension, a name no other template uses, and for a new
    // report the base template's content ("Relatório não encontrado." when
    // it is missing: nothing is saved).
    bool AntesDeGravar() override;

    // The template of the current record.
    QByteArray Modelo() const;
    // Stores a template into the current record and saves it (the record
    // put into edit when browsing).
    bool GravaModelo(const QByteArray& xml);

    // Fills the employee list of the screen's company and establishment at
    // its month (its session) on the host's connection and shows the
    // record's report.
    bool Executa(TRelatorios& host);
};

}  // namespace zorv
