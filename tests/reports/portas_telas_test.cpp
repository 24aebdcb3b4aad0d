// The doors into the screens, on the program's own registrations: every
// way one screen opens another passes the logged user's rights (a screen no
// action opens takes the right of the screen it belongs to) and opens on the
// opener's session, not on the main window's; and what a screen prints
// carries the screen's company.
#include "fixture_telas_programa.h"

#include "acoes.h"
#include "frm_qualificacao.h"
#include "registro_telas.h"
#include "relatorios.h"
#include "ui/dbfm_sql.h"

#include <QAbstractButton>
#include <QSet>

namespace {

using namespace zorv;

class PortasDasTelas : public teste::FixtureTelasPrograma {
protected:
    void SetUp() override {
        FixtureTelasPrograma::SetUp();
        if (HasFatalFailure()) return;
        // Company B beside the window's company A (the fixture's).
        exec("INSERT INTO EMPRESAS (ID_EMPRESA, COD_EMP, NOME, EMP_ATIVA_FOLHA) VALUES (?, ?, 'EMPRESA B', 1)",
             {empresaB, empresaB});
        exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
             "VALUES (?, ?, 1, 'NORTE', 1, '22.333.444/0001-81')",
             {filialB, empresaB});
    }
    void TearDown() override {
        RegistroTelas::LimpaDireitos();
        FixtureTelasPrograma::TearDown();
    }

    // The window's session moved to company B, all its establishments.
    Sessao sessaoB() const {
        Sessao s = SessaoDaJanela();
        s.empresa = empresaB;
        s.filial = -1;
        return s;
    }

    const int empresaB = empresa + 1;
    const int filialB = filial + 1;
};

// A screen opened from inside `aberta`: its class and the company of its
// session (-1 for a screen without one); empty when none opened.
struct Aberta {
    QString classe;
    int empresa = -1;
};

// Runs `clica` on the screen open on top and sees which screen it opens.
Aberta abreDeDentro(QDialog& aberta, const std::function<void(QDialog&)>& clica) {
    Aberta r;
    QTimer olha;
    olha.setSingleShot(true);
    QObject::connect(&olha, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || d == &aberta) return;
        r.classe = QString::fromLatin1(d->metaObject()->className()).remove(QStringLiteral("zorv::"));
        if (auto* t = dynamic_cast<TDBFmSql*>(d)) r.empresa = t->sessao.empresa;
        d->close();
    });
    olha.start(0);
    clica(aberta);
    olha.stop();
    return r;
}

std::function<void(QDialog&)> botao(const char* nome) {
    return [nome](QDialog& d) {
        auto* b = d.findChild<QAbstractButton*>(QString::fromLatin1(nome));
        ASSERT_NE(b, nullptr) << nome;
        b->click();
    };
}

// Rights of a user, a way into a screen from another one, and where it
// leads. The openers are opened on company B while the window is on A.
TEST_F(PortasDasTelas, CadaCaminhoPassaPelosDireitosEAbreNaSessaoDeQuemAbre) {
    exec("INSERT INTO FO_LOTACAO_TRIBUTARIA (ID_LOTACAO_TRIBUTARIA, DESCRICAO, ID_EMPRESA, TIPO_LOTACAO, COD_FPAS) "
         "VALUES (771, 'LOTACAO B', ?, 1, '507')",
         {empresaB});
    struct Caminho {
        const char* nome;
        const char* abridora;  // the screen the way starts from
        int codigo;            // its record
        std::function<void(QDialog&)> clica;
    };
    const Caminho horario{"\"&Horário\" da grade", "TFrmCadHorarioGrade", -1, botao("btnHorario")};
    const Caminho turnos{"\"Cadastro de &turnos\" da grade", "TFrmCadHorarioGrade", -1, botao("btnTurnos")};
    const Caminho fpas{"\"FPAS...\" da lotação tributária", "TFrmCadLotacoesTrib", 771, botao("btnFpas")};
    const Caminho certificados{"certificado da empresa", "TFrmCadEmpresa", -1, botao("SBCadastro")};
    const Caminho plano{"plano de contas da empresa", "TFrmCadEmpresa", -1, botao("btnCadastroPlano")};
    const Caminho qualificacao{"duplo clique na empresa da qualificação", "TFrmQualificacao", -1, [this](QDialog& d) {
                                   auto* q = dynamic_cast<TFrmQualificacao*>(&d);
                                   ASSERT_NE(q, nullptr);
                                   ASSERT_TRUE(q->regras);
                                   const auto& l = q->regras->Estabelecimentos();
                                   for (int i = 0; i < int(l.size()); ++i)
                                       if (l[size_t(i)].idEmpresa == empresaB) return q->EmpresaDuploClique(i);
                                   ADD_FAILURE() << "empresa B fora da lista";
                               }};
    struct Caso {
        QStringList direitos;
        const Caminho* caminho;
        const char* tela;  // opened on company B; null: refused
    };
    const Caso casos[] = {
        {{"act_horario_grade"}, &horario, nullptr},
        {{"act_horario_grade", "act_horario"}, &horario, "TFrmCadHorario"},
        {{"act_horario_grade"}, &turnos, "TFrmCadTurnos"},
        {{"act_cad_lotacao_trib"}, &fpas, "TFrmConsultaFpas"},
        {{"act_empresas"}, &certificados, nullptr},
        {{"act_empresas", "act_certificado"}, &certificados, "TFrmESocial_Certificados"},
        {{"act_empresas"}, &plano, "TFrmCadGrupoPlanoContas"},
        {{"act_qualificacao"}, &qualificacao, nullptr},
        {{"act_qualificacao", "act_empresas"}, &qualificacao, "TFrmCadEmpresa"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caminho->nome);
        SCOPED_TRACE(c.direitos.join(", ").toStdString());
        RegistroTelas::DefineDireitos(QSet<QString>(c.direitos.begin(), c.direitos.end()), AcoesPorTela());
        msgs_->registros.clear();
        ParametrosTela p;
        p.codigo = c.caminho->codigo;
        bool abriu = false;
        Aberta vista;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            abriu = true;
            vista = abreDeDentro(*d, c.caminho->clica);
            d->close();
        });
        sessaoB().abre(QString::fromLatin1(c.caminho->abridora), p, nullptr);
        ASSERT_TRUE(abriu) << c.caminho->abridora;
        if (c.tela) {
            EXPECT_EQ(vista.classe, c.tela);
            if (vista.empresa != -1 || vista.classe != "TFrmConsultaFpas") {
                EXPECT_EQ(vista.empresa, empresaB);
            }
            EXPECT_FALSE(msgs_->textos() == std::vector<QString>{kTextoSemPermissaoTela});
        } else {
            EXPECT_EQ(vista.classe, "");
            EXPECT_EQ(msgs_->textos(), std::vector<QString>{kTextoSemPermissaoTela});
        }
    }
}

// The screens no action opens: each takes the actions of the screen it
// belongs to, so the establishment registry that the eSocial manager's
// S-1005 row and the pending-data screen open through the session needs the
// company registry's right; and every screen the program registers is
// guarded, but for the few every user may open.
TEST_F(PortasDasTelas, TelaSemAcaoTemODireitoDaTelaAQuePertence) {
    const QHash<QString, QStringList> acoes = AcoesPorTela();
    struct Caso {
        const char* tela;
        QStringList acoes;
    };
    const Caso casos[] = {
        {"TFrmCadEstabelecimento", {"act_empresas"}},
        {"TFrmCadTurnos", {"act_horario_grade"}},
        {"TFrmConsultaFpas", {"act_empresas", "act_cad_lotacao_trib"}},
        {"TFrmCadPlanoContas", {"act_empresas", "act_cad_integ_cont"}},
        {"TFrmCadeSocialAgenda", {"act_es_inicial", "act_es_gerenciador"}},
        {"TFrmMedias", {"act_cad_funcionarios"}},
    };
    for (const Caso& c : casos) {
        QStringList a = acoes.value(c.tela);
        a.sort();
        QStringList e = c.acoes;
        e.sort();
        EXPECT_EQ(a, e) << c.tela;
    }
    for (const QString& tela : RegistroTelas::Registradas())
        EXPECT_TRUE(!acoes.value(tela).isEmpty() || TelasDeTodos().contains(tela))
            << tela.toStdString() << ": nenhum direito a guarda";

    ParametrosTela p;
    p.filial = filialB;
    for (const QStringList& direitos : {QStringList{"act_es_gerenciador", "act_pendencia"}, QStringList{"act_empresas"}}) {
        SCOPED_TRACE(direitos.join(", ").toStdString());
        RegistroTelas::DefineDireitos(QSet<QString>(direitos.begin(), direitos.end()), acoes);
        msgs_->registros.clear();
        Aberta vista;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            vista.classe = QString::fromLatin1(d->metaObject()->className()).remove(QStringLiteral("zorv::"));
            if (auto* t = dynamic_cast<TDBFmSql*>(d)) vista.empresa = t->sessao.empresa;
            d->close();
        });
        sessaoB().abre(QStringLiteral("TFrmCadEstabelecimento"), p, nullptr);
        if (direitos.contains("act_empresas")) {
            EXPECT_EQ(vista.classe, "TFrmCadEstabelecimento");
            EXPECT_EQ(vista.empresa, empresaB);
        } else {
            EXPECT_EQ(vista.classe, "");
            EXPECT_EQ(msgs_->textos(), std::vector<QString>{kTextoSemPermissaoTela});
        }
    }
}

// A screen opened on company B while the main window is on A prints B's
// name, through either host and nested screens alike; once it closes the
// hosts print on the window's company again.
TEST_F(PortasDasTelas, ImpressaoDaTelaSaiNaEmpresaDaTela) {
    exec("insert into SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, USUARIO) "
         "values (gen_id(GEN_ID_RELATORIOS, 1), 'empresa_da_tela.fr3', ?, 0, 0)",
         {QByteArray(R"(<?xml version="1.0"?>
<relatorio>
  <conjuntos><host nome="Empresa"/></conjuntos>
  <bandas><titulo altura="6"><texto largura="190" altura="6">[Empresa.NOME_CPF]</texto></titulo></bandas>
</relatorio>)")});
    const auto imprime = [](TRelatorios& host) {
        if (!host.AbreRelatorio("empresa_da_tela.fr3") || !host.PrepareReport()) return QStringLiteral("(nada)");
        return host.Paginas().paginas.at(0).itens.at(0).texto + " | " + host.fRetornaNomeEmpresaFilial(-1, false);
    };
    ASSERT_NE(Relatorios, nullptr);
    ASSERT_NE(FrmRelFolha, nullptr);
    QStringList impressos;
    RegistroTelas::Registra("TFrmImprimeEmpresa", [&](const ContextoTela& c) {
        impressos << imprime(*Relatorios) << imprime(*FrmRelFolha);
        // A screen it opens on the window's company prints that one.
        if (c.sessao.empresa == empresaB) SessaoDaJanela().abre("TFrmImprimeEmpresa", {}, nullptr);
        impressos << imprime(*Relatorios);
        return 0;
    });
    sessaoB().abre("TFrmImprimeEmpresa", {}, nullptr);
    RegistroTelas::Remove("TFrmImprimeEmpresa");
    const QString b = "NORTE - 22.333.444/0001-81 | NORTE - 22.333.444/0001-81";
    const QString a = "MATRIZ - 11.222.333/0001-81 | MATRIZ - 11.222.333/0001-81";
    EXPECT_EQ(impressos, (QStringList{b, b, a, a, a, b}));
    EXPECT_EQ(imprime(*Relatorios), a);
    EXPECT_EQ(imprime(*FrmRelFolha), a);
    EXPECT_TRUE(msgs_->registros.empty());
}

}  // namespace
