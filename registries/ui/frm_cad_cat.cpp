#include "frm_cad_cat.h"
#include "registro_telas.h"

#include "frm_cad_empresa_linhas.h"
#include "frm_consulta_municipio.h"
#include "ligacao_campos.h"
#include "relatorios.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorv {

TFrmCadCat::TFrmCadCat(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) {
    Monta(regras);
    BtLocalizar->setVisible(true);
    BtRelatorios->setVisible(true);
    dialogoMunicipio = [this](const QString& uf) {
        TFrmConsultaMunicipio dlg(this);
        dlg.pConexao = cdsDados->conexao();
        dlg.pUf = uf;
        return dlg.Executar() ? dlg.pcmucod : 0;
    };
    connect(cdsDados, &ControladorRegistro::valorMudou, this, [this](const QString& c) {
        if (c.compare(QLatin1String("CODMUNIC"), Qt::CaseInsensitive) == 0) mostraDados();
    });
    connect(cdsDados, &ControladorRegistro::registroMudou, this, &TFrmCadCat::mostraDados);
}

void TFrmCadCat::MontaPaginas() {
    TFrmCadastro::MontaPaginas();
    const auto mover = [this](QFormLayout* de, QFormLayout* para, std::initializer_list<const char*> colunas) {
        for (const char* c : colunas) LevaLinha(de, editor(QLatin1String(c)), para);
    };

    // ---- "Dados da CAT": the accident on the left, its place on the right.
    auto* dados = qobject_cast<QFormLayout*>(pagina(0)->layout());
    auto* colunas = new QWidget(pagina(0));
    auto* h = new QHBoxLayout(colunas);
    h->setContentsMargins(0, 0, 0, 0);
    QFormLayout* acidente = nullptr;
    h->addWidget(CaixaComFormulario(QStringLiteral(" Acidente "), colunas, &acidente), 1, Qt::AlignTop);
    mover(dados, acidente,
          {"INDRETIF", "NRRECIBO", "DTACID", "TPACID", "HRACID", "HRSTRABANTESACID", "TPCAT", "INICIATCAT",
           "INDCATOBITO", "DTOBITO", "INDCOMUNPOLICIA"});
    cbSituacao = new QComboBox(colunas);
    cbSituacao->setObjectName(QStringLiteral("cbSituacao"));
    cbSituacao->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbSituacao->setMinimumContentsLength(40);
    LevaLinha(dados, editor(QStringLiteral("CODSITGERADORA")), acidente, {cbSituacao});
    mover(dados, acidente, {"OBSERVACAO1"});
    QFormLayout* local = nullptr;
    h->addWidget(CaixaComFormulario(QStringLiteral(" Local do acidente "), colunas, &local), 1, Qt::AlignTop);
    mover(dados, local, {"TPLOCAL", "DSCLOCAL", "DSCLOGRAD", "NRLOGRAD", "UF"});
    lblMunicipio = new QLabel(colunas);
    lblMunicipio->setObjectName(QStringLiteral("lblMunicipio"));
    lblMunicipio->setMinimumWidth(220);
    btnMunicipio = new QToolButton(colunas);
    btnMunicipio->setObjectName(QStringLiteral("btnMunicipio"));
    btnMunicipio->setText(QStringLiteral("..."));
    btnMunicipio->setToolTip(QStringLiteral("F3 - Pesquisa município"));
    auto* municipio = new QWidget(colunas);
    auto* hm = new QHBoxLayout(municipio);
    hm->setContentsMargins(0, 0, 0, 0);
    hm->addWidget(btnMunicipio);
    hm->addWidget(lblMunicipio, 1);
    local->addRow(QStringLiteral("Município"), municipio);
    mover(dados, local, {"CNPJLOCALACID", "CODPOSTAL"});
    dados->addRow(colunas);
    connect(btnMunicipio, &QToolButton::clicked, this, &TFrmCadCat::btnMunicipioClick);
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(f3, &QShortcut::activated, this, [this] {
        if (pagDados->currentIndex() == 0) btnMunicipioClick();
    });
    // The code's editor and the list write the same column.
    if (auto* codigo = editor(QStringLiteral("CODSITGERADORA"))) codigo->setMaximumWidth(90);
    connect(cbSituacao, &QComboBox::activated, this, [this](int i) {
        if (!cdsDados->editando() && !cdsDados->Edita()) return;
        cdsDados->DefineValor(QStringLiteral("CODSITGERADORA"), cbSituacao->itemData(i));
    });

    // ---- "Testemunhas": the two witnesses side by side.
    auto* testemunhas = qobject_cast<QFormLayout*>(pagina(2)->layout());
    auto* lado = new QWidget(pagina(2));
    auto* ht = new QHBoxLayout(lado);
    ht->setContentsMargins(0, 0, 0, 0);
    for (const char* t : {"T1", "T2"}) {
        QFormLayout* f = nullptr;
        ht->addWidget(CaixaComFormulario(QStringLiteral(" Testemunha %1 ").arg(QLatin1Char(t[1])), lado, &f), 1,
                      Qt::AlignTop);
        for (const char* c : {"NOME", "ENDERECO", "BAIRRO", "CEP", "MUNICIPIO", "UF", "FONE"})
            LevaLinha(testemunhas, editor(QLatin1String(t) + QLatin1Char('_') + QLatin1String(c)), f);
    }
    testemunhas->addRow(lado);
}

void TFrmCadCat::FormShow() {
    regras.pIdFuncionario = pIdFuncionario;
    cdsDados->DefineParametro(QStringLiteral("p1"), -1);
    TFrmCadastro::FormShow();
    cbSituacao->clear();
    for (const OpcaoCampo& o : regras.SituacoesGeradoras())
        cbSituacao->addItem(o.codigo + QStringLiteral(" - ") + o.texto, o.codigo);
    mostraDados();
}

void TFrmCadCat::mostraDados() {
    if (lblMunicipio) lblMunicipio->setText(regras.NomeDoMunicipio());
    if (cbSituacao) {
        const bool registro = cdsDados->temRegistro() || cdsDados->editando();
        const QString codigo = registro ? cdsDados->valor(QStringLiteral("CODSITGERADORA")).toString().trimmed() : QString();
        cbSituacao->setCurrentIndex(codigo.isEmpty() ? -1 : cbSituacao->findData(codigo));
    }
}

void TFrmCadCat::btnMunicipioClick() {
    DsDados->GravaEditores();
    regras.PesquisaMunicipio(dialogoMunicipio);
}

void TFrmCadCat::BtRelatoriosClick() {
    if (Relatorios) regras.Imprime(*Relatorios);
}

void TFrmCadCat::Recebe(const ContextoTela& c) {
    pIdFuncionario = c.p.codigo;
}

}  // namespace zorv
