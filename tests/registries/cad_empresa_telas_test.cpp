// The company and establishment screens, headless: every declared field
// keeps its caption after the pages were regrouped into boxes and columns,
// no caption lies over another on any page of any declared screen, the
// company opens on its first page,
// the establishment shows its town, activity and street type and takes the
// FPAS look-up's choice and the municipality rule, and the company's yearly
// chart-of-accounts buttons and its lists work on the record.
#include "apoio_registros.h"

#include "declaracoes.h"
#include "frm_afastamentos.h"
#include "frm_esocial_certificados.h"
#include "frm_cad_anuenio.h"
#include "frm_cad_banco_agencia.h"
#include "frm_cad_cat.h"
#include "frm_cad_cbo.h"
#include "frm_cad_departamento.h"
#include "frm_cad_empresa.h"
#include "frm_cad_estabelecimento.h"
#include "frm_cad_eventos.h"
#include "frm_cad_func_preliminar.h"
#include "frm_cad_funcionario.h"
#include "frm_cad_funcoes.h"
#include "frm_cad_horario.h"
#include "frm_cad_horario_grade.h"
#include "frm_cad_indice.h"
#include "frm_cad_inss_irrf.h"
#include "frm_cad_lotacoes_trib.h"
#include "frm_cad_materiais.h"
#include "frm_cad_municipios.h"
#include "frm_cad_nat_rubricas.h"
#include "frm_cad_notas_tomadoras.h"
#include "frm_cad_rescisao.h"
#include "frm_cad_responsaveis.h"
#include "frm_cad_sindicatos.h"
#include "frm_cad_tab_salarios.h"
#include "frm_cad_transporte.h"
#include "frm_cad_turnos.h"
#include "frm_funcionarios_media.h"
#include "frm_historico_funcionario.h"
#include "frm_medias.h"
#include "frm_pesq_padrao.h"
#include "ligacao_campos.h"
#include "registro_telas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <map>
#include <memory>

using namespace zorv;
using Registro = MensageiroGravador::Registro;

namespace {

class TelasEmpresa : public zorv::teste::FixtureRegistros {
protected:
    void SetUp() override {
        FixtureRegistros::SetUp();
        if (HasFatalFailure()) return;
        exec("UPDATE FILIAIS SET ENDERECO_TIPO = 'AV', UF = 'SP', COD_MUNICIPIO = 3830, COD_CNAE = '4711302' "
             "WHERE ID_FILIAL = ?",
             {filial});
    }
    // The company screen on the fixture's company, with the session.
    void prepara(TFrmCadEmpresa& c) {
        c.pCon = db();
        c.cdsDados->DefineConexao(db());
        c.pEmpresa = empresa;
        entregaSessao(c);
    }
    void TearDown() override {
        RegistroTelas::Remove(QStringLiteral("TFrmConsultaFpas"));
        LimpaContexto();
        FixtureRegistros::TearDown();
    }
};

// The caption of `w`: the label just before it when it shares a row with
// other widgets, else the caption of the form row that holds it (the editor
// itself or the widget around it); "?" when no form holds it.
QString rotuloDaLinha(QWidget* w, QWidget* janela) {
    if (QLayout* l = w->parentWidget() ? w->parentWidget()->layout() : nullptr; l && !qobject_cast<QFormLayout*>(l)) {
        const int i = l->indexOf(w);
        if (i > 0)
            if (auto* antes = qobject_cast<QLabel*>(l->itemAt(i - 1)->widget())) return antes->text();
    }
    for (QWidget* x = w; x && x != janela; x = x->parentWidget()) {
        QWidget* pai = x->parentWidget();
        auto* f = pai ? qobject_cast<QFormLayout*>(pai->layout()) : nullptr;
        if (!f) continue;
        int linha = -1;
        QFormLayout::ItemRole papel;
        f->getWidgetPosition(x, &linha, &papel);
        if (linha < 0) continue;
        auto* l = qobject_cast<QLabel*>(f->labelForField(x));
        return l ? l->text() : QString();
    }
    return QStringLiteral("?");
}

// Every declared field sits in the window under its own caption (a check
// box carries it as its text), and no form row is left with a caption and
// no field.
void confereRotulos(TFrmCadastro& f, const DeclaracaoTela& d) {
    for (const CampoTela& c : d.campos) {
        SCOPED_TRACE(c.coluna.toStdString());
        QWidget* w = f.editor(c.coluna);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->window(), &f);
        if (auto* marca = qobject_cast<QCheckBox*>(w))
            EXPECT_EQ(marca->text(), c.rotulo);
        else
            EXPECT_EQ(rotuloDaLinha(w, &f), c.rotulo);
    }
    for (QFormLayout* form : f.findChildren<QFormLayout*>())
        for (int i = 0; i < form->rowCount(); ++i) {
            QLayoutItem* rotulo = form->itemAt(i, QFormLayout::LabelRole);
            if (rotulo && rotulo->widget()) {
                EXPECT_NE(form->itemAt(i, QFormLayout::FieldRole), nullptr)
                    << "rótulo sem campo: " << qobject_cast<QLabel*>(rotulo->widget())->text().toStdString();
            }
        }
}

// The captions lying over one another on the screen's pages, each page
// brought to front as the clerk does ("page: caption / caption"). Only the
// screen's own loop runs meanwhile (no deferred deletion), as under a
// screen opened modally from a menu.
QStringList rotulosSobrepostos(TFrmCadastro& f) {
    QStringList r;
    for (int i = 0; i < f.pagDados->count(); ++i) {
        f.pagDados->setCurrentIndex(i);
        QCoreApplication::processEvents();
        QWidget* pagina = f.pagDados->widget(i);
        QList<QLabel*> rotulos;
        for (QLabel* l : pagina->findChildren<QLabel*>())
            if (l->isVisible() && !l->text().trimmed().isEmpty()) rotulos << l;
        const auto area = [pagina](QLabel* l) { return QRect(l->mapTo(pagina, QPoint(0, 0)), l->size()); };
        for (int a = 0; a < rotulos.size(); ++a)
            for (int b = a + 1; b < rotulos.size(); ++b)
                if (area(rotulos[a]).intersects(area(rotulos[b])))
                    r << QStringLiteral("%1: %2 / %3").arg(f.pagDados->tabText(i), rotulos[a]->text(), rotulos[b]->text());
    }
    return r;
}

// Every declared registry screen, built as the program builds it.
std::unique_ptr<TFrmCadastro> criaTela(const QString& classe, int empresa) {
    for (TipoHistorico t : {TipoHistorico::Salario, TipoHistorico::Funcao, TipoHistorico::Departamento,
                            TipoHistorico::HorarioGrade})
        if (classe == ClasseHistorico(t)) return std::make_unique<TFrmHistoricoFuncionario>(t);
    if (classe == "TFrmCadEventos") return std::make_unique<TFrmCadEventos>(QStringLiteral("FO_EVENTOS"), empresa, -1);
    static const std::map<QString, std::function<std::unique_ptr<TFrmCadastro>()>> fabricas = {
        {"TFrmAfastamentos", [] { return std::make_unique<TFrmAfastamentos>(); }},
        {"TFrmCadAnuenio", [] { return std::make_unique<TFrmCadAnuenio>(); }},
        {"TFrmCadBancoAgencia", [] { return std::make_unique<TFrmCadBancoAgencia>(); }},
        {"TFrmCadCat", [] { return std::make_unique<TFrmCadCat>(); }},
        {"TFrmCadCbo", [] { return std::make_unique<TFrmCadCbo>(); }},
        {"TFrmCadContador", [] { return std::make_unique<TFrmCadContador>(); }},
        {"TFrmCadDepartamento", [] { return std::make_unique<TFrmCadDepartamento>(); }},
        {"TFrmCadEmpresa", [] { return std::make_unique<TFrmCadEmpresa>(); }},
        {"TFrmCadEstabelecimento", [] { return std::make_unique<TFrmCadEstabelecimento>(); }},
        {"TFrmCadFunc_Preliminar", [] { return std::make_unique<TFrmCadFunc_Preliminar>(); }},
        {"TFrmCadFuncionario", [] { return std::make_unique<TFrmCadFuncionario>(); }},
        {"TFrmCadFuncoes", [] { return std::make_unique<TFrmCadFuncoes>(); }},
        {"TFrmCadHorario", [] { return std::make_unique<TFrmCadHorario>(); }},
        {"TFrmCadHorarioGrade", [] { return std::make_unique<TFrmCadHorarioGrade>(); }},
        {"TFrmCadIndice", [] { return std::make_unique<TFrmCadIndice>(); }},
        {"TFrmCadInss", [] { return std::make_unique<TFrmCadInss>(); }},
        {"TFrmCadIrrf", [] { return std::make_unique<TFrmCadIrrf>(); }},
        {"TFrmCadLotacoesTrib", [] { return std::make_unique<TFrmCadLotacoesTrib>(); }},
        {"TFrmCadMateriais", [] { return std::make_unique<TFrmCadMateriais>(); }},
        {"TFrmCadMunicipios", [] { return std::make_unique<TFrmCadMunicipios>(); }},
        {"TFrmCadNatRubricas", [] { return std::make_unique<TFrmCadNatRubricas>(); }},
        {"TFrmCadNotasTomadoras", [] { return std::make_unique<TFrmCadNotasTomadoras>(); }},
        {"TFrmCadRescisao", [] { return std::make_unique<TFrmCadRescisao>(); }},
        {"TFrmCadRespArquivos", [] { return std::make_unique<TFrmCadRespArquivos>(); }},
        {"TFrmCadResponsavel", [] { return std::make_unique<TFrmCadResponsavel>(); }},
        {"TFrmCadSindicatos", [] { return std::make_unique<TFrmCadSindicatos>(); }},
        {"TFrmCadTabSalarios", [] { return std::make_unique<TFrmCadTabSalarios>(); }},
        {"TFrmCadTransporte", [] { return std::make_unique<TFrmCadTransporte>(); }},
        {"TFrmCadTurnos", [] { return std::make_unique<TFrmCadTurnos>(); }},
        {"TFrmESocial_Certificados", [] { return std::make_unique<TFrmESocial_Certificados>(); }},
        {"TFrmFuncionariosMedia", [] { return std::make_unique<TFrmFuncionariosMedia>(); }},
        {"TFrmMedias", [] { return std::make_unique<TFrmMedias>(); }},
    };
    const auto it = fabricas.find(classe);
    return it == fabricas.end() ? nullptr : it->second();
}

// No caption lies over another on any page of any declared screen: rows
// the company and establishment screens regroup into boxes leave no
// caption behind at the page's corner.
TEST_F(TelasEmpresa, NenhumRotuloSobrepostoEmNenhumaTelaDeclarada) {
    for (const DeclaracaoTela* d : DeclaracoesRegistros()) {
        SCOPED_TRACE(d->classe.toStdString());
        std::unique_ptr<TFrmCadastro> f = criaTela(d->classe, empresa);
        ASSERT_NE(f, nullptr) << "tela declarada sem fábrica neste teste";
        f->pCon = db();
        for (ControladorRegistro* c : f->findChildren<ControladorRegistro*>()) c->DefineConexao(db());
        f->show();
        const QStringList sobrepostos = rotulosSobrepostos(*f);
        EXPECT_TRUE(sobrepostos.isEmpty()) << sobrepostos.join(QLatin1Char('\n')).toStdString();
    }
}

// The company opens on its first page (code, name, establishments), and a
// new company is typed there.
TEST_F(TelasEmpresa, EmpresaAbreNaPrimeiraAba) {
    TFrmCadEmpresa c;
    prepara(c);
    c.pagDados->setCurrentIndex(6);  // where it was left
    c.show();
    ASSERT_TRUE(c.dadosAbertos());
    EXPECT_EQ(c.pagDados->currentIndex(), 0);
    c.pagDados->setCurrentIndex(2);
    c.BtIncluir->click();
    ASSERT_EQ(c.cdsDados->estado(), EstadoRegistro::Inserindo);
    EXPECT_TRUE(c.pagDados->currentWidget()->isAncestorOf(c.editor("NOME")));
    c.cdsDados->CancelaEdicao();
    c.BtSair->click();
}

// Every mandatory field of the eSocial pending-data rules names the tab (and
// the box, when it names one) where the field is, and the screen opened on
// the field (the check's double click) shows that tab with the field in focus.
TEST_F(TelasEmpresa, PendenciaAbreAAbaQueONomeia) {
    const auto semAtalho = [](QString t) { return t.remove(QLatin1Char('&')).trimmed(); };
    QSqlQuery q = executar(db(), QStringLiteral("select t.tabela, c.campo, c.local from log_es_campos c "
                                                "join log_es_tabelas t on t.id_log_es_tabelas = c.id_log_es_tabelas "
                                                "where c.obrigatorio = 1 and t.tabela in ('EMPRESAS', 'FILIAIS') "
                                                "order by 1, 2"));
    int vistos = 0;
    while (q.next()) {
        const QString tabela = q.value(0).toString().trimmed(), campo = q.value(1).toString().trimmed();
        const QStringList local = q.value(2).toString().trimmed().split(QStringLiteral("->"));
        SCOPED_TRACE((tabela + "." + campo + ": " + local.join("->")).toStdString());
        ASSERT_GE(local.size(), 2);
        ContextoTela ctx;
        ctx.extras.insert(QStringLiteral("pCampo"), campo);
        std::unique_ptr<TFrmCadastro> tela;
        if (tabela == QLatin1String("EMPRESAS")) {
            EXPECT_EQ(local[0], "Empresa");
            auto c = std::make_unique<TFrmCadEmpresa>();
            prepara(*c);
            c->Recebe(ctx);
            tela = std::move(c);
        } else {
            EXPECT_EQ(local[0], "Estabelecimento");
            auto e = std::make_unique<TFrmCadEstabelecimento>();
            e->pCon = db();
            e->cdsDados->DefineConexao(db());
            e->pEmpresa = empresa;
            e->pFilial = filial;
            e->Recebe(ctx);
            tela = std::move(e);
        }
        tela->show();
        ASSERT_TRUE(tela->dadosAbertos());
        QApplication::processEvents();
        // The place starts with the screen's own caption.
        EXPECT_TRUE(tela->windowTitle().startsWith(local[0])) << tela->windowTitle().toStdString();
        EXPECT_EQ(semAtalho(tela->pagDados->tabText(tela->pagDados->currentIndex())), local[1]);
        QWidget* foco = tela->focusWidget();
        ASSERT_NE(foco, nullptr);
        EXPECT_TRUE(tela->pagDados->currentWidget()->isAncestorOf(foco));
        if (local.size() > 2) {
            QString caixa;
            for (QWidget* w = foco; w && caixa.isEmpty(); w = w->parentWidget())
                if (auto* g = qobject_cast<QGroupBox*>(w)) caixa = g->title().trimmed();
            EXPECT_EQ(caixa, local[2]);
        }
        tela->BtSair->click();
        ++vistos;
    }
    EXPECT_GE(vistos, 15);
}

TEST_F(TelasEmpresa, CadaCampoFicaComSeuRotuloNasDuasTelas) {
    TFrmCadEstabelecimento e;
    e.pCon = db();
    e.cdsDados->DefineConexao(db());
    e.pEmpresa = empresa;
    e.pFilial = filial;
    e.show();
    ASSERT_TRUE(e.dadosAbertos());
    confereRotulos(e, DeclaracaoEstabelecimento());
    e.BtSair->click();

    TFrmCadEmpresa c;
    prepara(c);
    c.show();
    ASSERT_TRUE(c.dadosAbertos());
    confereRotulos(c, DeclaracaoEmpresa());
    c.BtSair->click();
}

// A date the field refuses: one box that names the field and the format,
// the field's tab brought to front with the text there to mend; the record
// is not saved.
TEST_F(TelasEmpresa, DataRecusadaNomeiaCampoEFormato) {
    TFrmCadEmpresa c;
    prepara(c);
    c.show();
    ASSERT_TRUE(c.dadosAbertos());
    auto* data = qobject_cast<QLineEdit*>(c.editor("ESOCIAL_DATA_INICIAL"));
    ASSERT_NE(data, nullptr);
    c.BtEditar->click();
    data->clear();
    data->setCursorPosition(0);
    QTest::keyClicks(data, "010120");  // no year yet
    c.pagDados->setCurrentIndex(0);
    msgs->registros.clear();
    c.BtGravar->click();
    EXPECT_EQ(msgs->textos(), std::vector<QString>{"Data inválida em \"Data início obrigatoriedade\": informe a data "
                                                   "completa no formato dd/mm/aaaa."});
    EXPECT_TRUE(c.pagDados->currentWidget()->isAncestorOf(data));
    EXPECT_EQ(data->text(), "01/01/20");
    EXPECT_TRUE(c.cdsDados->editando());
    c.cdsDados->CancelaEdicao();
    c.BtSair->click();
}

// An invalid CNPJ left behind: one box, titled "Atenção", saying what to
// do; not the editor's box again from the exit's other handler, nor the
// blank-number notice after it. The save then says it once more, once.
TEST_F(TelasEmpresa, CnpjInvalidoUmaSoMensagem) {
    TFrmCadEstabelecimento e;
    e.pCon = db();
    e.cdsDados->DefineConexao(db());
    e.pEmpresa = empresa;
    e.pFilial = filial;
    e.show();
    ASSERT_TRUE(e.dadosAbertos());
    auto* cnpj = qobject_cast<QLineEdit*>(e.editor("CNPJ_CPF"));
    ASSERT_NE(cnpj, nullptr);
    e.BtEditar->click();
    cnpj->selectAll();
    QTest::keyClicks(cnpj, "11222333000182");
    msgs->registros.clear();
    emit cnpj->editingFinished();  // leaving the field
    const Registro esperado{IconeMensagem::Atencao, QStringLiteral("Atenção"),
                            QStringLiteral("CNPJ inválido: confira o número e os dígitos verificadores.")};
    EXPECT_EQ(msgs->registros, std::vector<Registro>{esperado});
    QApplication::processEvents();
    msgs->registros.clear();
    e.BtGravar->click();
    EXPECT_EQ(msgs->registros, std::vector<Registro>{esperado});
    EXPECT_TRUE(e.cdsDados->editando());
    e.cdsDados->CancelaEdicao();
    e.BtSair->click();
}

// The salary bank's agency is a declared look-up: it shows the stored
// agency; the look-up reporting that same agency again (its box losing the
// focus) leaves the row out of edit; another agency puts the row into edit
// and is stored; none clears it.
TEST_F(TelasEmpresa, EstabelecimentoTomaAAgenciaDaPesquisa) {
    exec("INSERT INTO FO_BANCOS (BANCOD, BANNOM, BANNUM) VALUES (901, 'BANCO DO TESTE', '001')");
    exec("INSERT INTO FO_AGENCIAS (AGECOD, BANCOD, AGENOM, AGENUM) VALUES (901, 901, 'CENTRO', '1234')");
    exec("INSERT INTO FO_AGENCIAS (AGECOD, BANCOD, AGENOM, AGENUM) VALUES (902, 901, 'NORTE', '5678')");
    exec("UPDATE FILIAIS SET BANCO_AGENCIA = 901 WHERE ID_FILIAL = ?", {filial});
    TFrmCadEstabelecimento e;
    e.pCon = db();
    e.cdsDados->DefineConexao(db());
    e.pEmpresa = empresa;
    e.pFilial = filial;
    e.show();
    ASSERT_TRUE(e.dadosAbertos());
    TFrmPesqPadrao* agencia = e.pesquisa("BANCO_AGENCIA");
    ASSERT_EQ(agencia, e.FrmPesqAgencia);
    EXPECT_EQ(agencia->vpCodPrincipal(), 901);
    emit agencia->escolheu();
    EXPECT_EQ(e.cdsDados->estado(), EstadoRegistro::Consultando);
    agencia->pBuscaDados("902", "I");
    emit agencia->escolheu();
    EXPECT_EQ(e.cdsDados->estado(), EstadoRegistro::Alterando);
    EXPECT_EQ(e.cdsDados->valor("BANCO_AGENCIA").toInt(), 902);
    agencia->pLimpaCampo();
    emit agencia->escolheu();
    EXPECT_TRUE(e.cdsDados->valor("BANCO_AGENCIA").isNull());
    agencia->pBuscaDados("902", "I");
    emit agencia->escolheu();
    e.BtGravar->click();
    EXPECT_EQ(escalar("SELECT BANCO_AGENCIA FROM FILIAIS WHERE ID_FILIAL = ?", {filial}).toInt(), 902);
    EXPECT_EQ(agencia->vpCodPrincipal(), 902);
    e.BtSair->click();
}

TEST_F(TelasEmpresa, EstabelecimentoMostraMunicipioAtividadeERecebeOFpas) {
    // The FPAS look-up as the program registers it: the choice on the
    // caller's holder object.
    RegistroTelas::Registra(QStringLiteral("TFrmConsultaFpas"), [](const ContextoTela& c) {
        QObject* r = c.extras.value(QStringLiteral("escolha")).value<QObject*>();
        if (!r) return 0;
        r->setProperty("COD_FPAS", QStringLiteral("515"));
        r->setProperty("COD_TERCEIROS", QStringLiteral("0115"));
        r->setProperty("PERC_FPAS", qlonglong(200000));
        r->setProperty("PERC_TERCEIROS", qlonglong(58000));
        return 1;
    });
    TFrmCadEstabelecimento e;
    e.pCon = db();
    e.cdsDados->DefineConexao(db());
    e.pEmpresa = empresa;
    e.pFilial = filial;
    e.show();
    ASSERT_TRUE(e.dadosAbertos());
    EXPECT_EQ(e.lblMunicipio->text(), "São Paulo");
    EXPECT_EQ(e.cbTipoEndereco->currentData().toString(), "AV");
    EXPECT_EQ(e.cbCnae->currentData().toString(), "4711302");
    EXPECT_TRUE(e.lblEmpresa->text().endsWith(" - EMPRESA DO TESTE")) << e.lblEmpresa->text().toStdString();

    e.btnFpas->click();
    EXPECT_EQ(e.cdsDados->estado(), EstadoRegistro::Alterando);
    EXPECT_EQ(qobject_cast<QLineEdit*>(e.editor("COD_FPAS"))->text(), "515");
    EXPECT_EQ(qobject_cast<QLineEdit*>(e.editor("PERC_TERCEIROS"))->text(), "5,80");
    // A type chosen in the list goes to the record.
    const int rua = e.cbTipoEndereco->findData(QStringLiteral("R"));
    ASSERT_GE(rua, 0);
    e.cbTipoEndereco->setCurrentIndex(rua);
    emit e.cbTipoEndereco->activated(rua);
    e.BtGravar->click();
    EXPECT_EQ(escalar("SELECT COD_FPAS || '/' || PERC_FPAS || '/' || TRIM(ENDERECO_TIPO) FROM FILIAIS "
                      "WHERE ID_FILIAL = ?",
                      {filial})
                  .toString(),
              "515/20.00/R");

    // Without a state the municipality button says so and changes nothing.
    e.BtEditar->click();
    e.cdsDados->DefineValor("UF", QVariant());
    msgs->registros.clear();
    e.btnMunicipio->click();
    EXPECT_EQ(msgs->textos(), std::vector<QString>{"Informe o estado"});
    EXPECT_EQ(e.cdsDados->valor("COD_MUNICIPIO").toInt(), 3830);
    e.BtCancelar->click();
    e.BtSair->click();
}

// The establishments open on the company shown and are handed the working
// establishment; once they report it deleted, the company's lowest-coded
// one left is handed over next, and the registry answers the working
// company so that the main window reopens it.
TEST_F(TelasEmpresa, EstabelecimentosRecebemOEstabelecimentoDeTrabalho) {
    exec("UPDATE FILIAIS SET COD_FILIAL = 2 WHERE ID_FILIAL = ?", {filial});
    exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
         "VALUES (950, ?, 1, 'DEPOSITO', 1, '11.222.333/0001-81')",
         {empresa});
    struct Aberta {
        int empresa, filial, deTrabalho;
        bool operator==(const Aberta&) const = default;
    };
    std::vector<Aberta> abertas;
    RegistroTelas::Registra(QStringLiteral("TFrmCadEstabelecimento"), [&](const ContextoTela& t) {
        abertas.push_back({t.sessao.empresa, t.sessao.filial, t.extras.value("filialDeTrabalho").toInt()});
        return abertas.size() == 1 ? 1 : 0;  // the first one deletes the working establishment
    });
    dados.sessao.filial = filial;
    TFrmCadEmpresa c;
    prepara(c);
    c.show();
    ASSERT_TRUE(c.dadosAbertos());
    EXPECT_EQ(c.Resultado(), 0);
    c.btnNovo->click();
    c.btnNovo->click();
    RegistroTelas::Remove(QStringLiteral("TFrmCadEstabelecimento"));
    EXPECT_EQ(abertas, (std::vector<Aberta>{{empresa, filial, filial}, {empresa, 950, 950}}));
    EXPECT_EQ(c.Resultado(), empresa);
    c.BtSair->click();
}

// The responsible person of a company not saved yet: the look-up's button
// saves the company (after "Sim"), opens the registry on the new company,
// and the look-up then finds that company's persons.
TEST_F(TelasEmpresa, ResponsavelDeEmpresaNovaPelaPesquisa) {
    RegistroTelas::Registra(QStringLiteral("TFrmCadEstabelecimento"), [](const ContextoTela&) { return 0; });
    std::vector<int> abertas;
    RegistroTelas::Registra(QStringLiteral("TFrmCadResponsavel"), [&](const ContextoTela& t) {
        abertas.push_back(t.sessao.empresa);
        exec("INSERT INTO RESPONSAVEIS_SOCIOS (ID_RESPONSAVEL, ID_EMPRESA, NOME, CPF, COD_MUNICIPIO) "
             "VALUES (77, ?, 'BEATRIZ DA NOVA', '526.018.159-06', 3830)",
             {t.sessao.empresa});
        return 0;
    });
    TFrmCadEmpresa c;
    prepara(c);
    c.show();
    ASSERT_TRUE(c.dadosAbertos());
    c.BtIncluir->click();
    ASSERT_EQ(c.cdsDados->estado(), EstadoRegistro::Inserindo);
    c.cdsDados->DefineValor("NOME", "EMPRESA DA BEATRIZ");
    msgs->respostas = {true};
    c.FrmPesqResponsavel->SBCadastro->click();
    RegistroTelas::Remove(QStringLiteral("TFrmCadResponsavel"));
    RegistroTelas::Remove(QStringLiteral("TFrmCadEstabelecimento"));
    const int nova = escalar("SELECT ID_EMPRESA FROM EMPRESAS WHERE NOME = 'EMPRESA DA BEATRIZ'").toInt();
    ASSERT_GT(nova, 0);
    EXPECT_EQ(abertas, std::vector<int>{nova});
    // The person registered there fills the company's field, and saves.
    EXPECT_EQ(c.cdsDados->valor("ID_RESPONSAVEL").toInt(), 77);
    EXPECT_EQ(c.FrmPesqResponsavel->lbl_Desc->text(), "BEATRIZ DA NOVA");
    c.BtGravar->click();
    EXPECT_FALSE(c.cdsDados->editando());
    EXPECT_EQ(escalar("SELECT ID_RESPONSAVEL FROM EMPRESAS WHERE ID_EMPRESA = ?", {nova}).toInt(), 77);
    // The look-up lists this company's persons only.
    exec("INSERT INTO RESPONSAVEIS_SOCIOS (ID_RESPONSAVEL, ID_EMPRESA, NOME, CPF, COD_MUNICIPIO) "
         "VALUES (78, ?, 'BEATRIZ DE OUTRA', '111.444.777-35', 3830)",
         {outra});
    c.FrmPesqResponsavel->logica.MudouTexto(QStringLiteral("BEA"));
    QStringList nomes;
    for (const auto& l : c.FrmPesqResponsavel->logica.resultado()) nomes << l.campos[0];
    EXPECT_EQ(nomes, QStringList{"BEATRIZ DA NOVA"});
    c.FrmPesqResponsavel->pBuscaDados(QStringLiteral("78"), QStringLiteral("I"));
    EXPECT_EQ(c.FrmPesqResponsavel->vpCodPrincipal(), 0);
    c.BtSair->click();
}

// Texts are never cut without a word: a name pasted past its column is
// refused at the save naming the field and its limit; an e-mail without
// "@" and a domain is refused naming the field; a sound one saves.
TEST_F(TelasEmpresa, TextoLongoEEmailSemDominioRecusadosNomeandoOCampo) {
    {
        TFrmCadEmpresa c;
        prepara(c);
        c.show();
        ASSERT_TRUE(c.dadosAbertos());
        c.BtEditar->click();
        auto* nome = qobject_cast<QLineEdit*>(c.editor("NOME"));
        ASSERT_NE(nome, nullptr);
        nome->selectAll();
        nome->insert(QString(300, QLatin1Char('A')));
        EXPECT_EQ(nome->text().size(), 300);
        msgs->registros.clear();
        c.BtGravar->click();
        EXPECT_EQ(msgs->textos(), std::vector<QString>{"O campo \"Nome empresa\" aceita no máximo 100 caracteres e o "
                                                       "texto informado tem 300: encurte-o antes de gravar."});
        EXPECT_TRUE(c.cdsDados->editando());
        c.cdsDados->CancelaEdicao();
        c.BtSair->click();
    }
    TFrmCadEstabelecimento e;
    e.pCon = db();
    e.cdsDados->DefineConexao(db());
    e.pEmpresa = empresa;
    e.pFilial = filial;
    e.show();
    ASSERT_TRUE(e.dadosAbertos());
    auto* email = qobject_cast<QLineEdit*>(e.editor("EMAIL"));
    ASSERT_NE(email, nullptr);
    e.BtEditar->click();
    for (const char* ruim : {"fulano", "fulano@empresa", "fulano empresa.com.br"}) {
        SCOPED_TRACE(ruim);
        email->selectAll();
        QTest::keyClicks(email, QString::fromLatin1(ruim));
        msgs->registros.clear();
        e.BtGravar->click();
        EXPECT_EQ(msgs->textos(), std::vector<QString>{"O \"E-mail\" \"" + QString::fromLatin1(ruim) +
                                                       "\" não é um endereço válido: informe-o completo, como "
                                                       "dp@empresa.com.br."});
        EXPECT_TRUE(e.cdsDados->editando());
        QApplication::processEvents();
    }
    email->selectAll();
    QTest::keyClicks(email, "dp@empresa.com.br");
    msgs->registros.clear();
    e.BtGravar->click();
    EXPECT_FALSE(e.cdsDados->editando()) << msgs->textos().size();
    EXPECT_EQ(escalar("SELECT EMAIL FROM FILIAIS WHERE ID_FILIAL = ?", {filial}).toString(), "dp@empresa.com.br");
    e.BtSair->click();
}

TEST_F(TelasEmpresa, EmpresaComPlanoAnualListasEPesquisas) {
    exec("INSERT INTO CO_PLANOS (ID_PLANO_CTA, NOME, MASCARA) VALUES (73, 'PLANO REFERENCIAL', '9.9.99')");
    exec("INSERT INTO CONTABILISTAS (ID_CONTABILISTA, NOME, CPF, COD_MUNICIPIO, UF) "
         "VALUES (12, 'CONTADOR DA EMPRESA', '111.444.777-35', 3830, 'SP')");
    exec("UPDATE EMPRESAS SET ID_CONTABILISTA = 12, ID_EMPRESA_MATRIZ = ? WHERE ID_EMPRESA = ?", {filial, empresa});
    TFrmCadEmpresa c;
    prepara(c);
    c.show();
    ASSERT_TRUE(c.dadosAbertos());
    EXPECT_EQ(c.FrmPesqContabilista->lbl_Desc->text(), "CONTADOR DA EMPRESA");
    EXPECT_EQ(c.cbMatriz->currentData().toInt(), filial);
    c.pagDados->setCurrentIndex(1);
    EXPECT_TRUE(c.cbMatriz->isVisibleTo(&c));

    // A yearly row through the box's buttons, saved with the company.
    EXPECT_FALSE(c.btnAux_Gravar->isEnabled());
    c.btnAux_incluir->click();
    ASSERT_TRUE(c.btnAux_Gravar->isEnabled());
    c.edtAno->setText("2024");
    c.cbPlano->setCurrentIndex(c.cbPlano->findData(QStringLiteral("73")));
    c.btnAux_Gravar->click();
    ASSERT_EQ(c.gridAnual->rowCount(), 1);
    EXPECT_EQ(c.gridAnual->item(0, 1)->text(), "PLANO REFERENCIAL");
    c.BtGravar->click();
    EXPECT_EQ(escalar("SELECT ANO || '/' || ID_PLANO_CTA FROM EMPRESAS_ANUAL WHERE ID_EMPRESA = ?", {empresa}).toString(),
              "2024/73");
    c.BtSair->click();
}

}  // namespace
