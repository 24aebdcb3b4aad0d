// The document merge: the data row of SI_REL_EMPRESA (the establishment of
// the chosen employee, the accountant, the reference date), and .docx and
// .odt files filled through it and read back with python-docx and odfpy: a
// placeholder split across runs, names that share a beginning, a document
// without placeholders, no employee, the copy's name, and the refused .doc.
#include "fixture_recibos.h"

#include "banco.h"
#include "localizador.h"
#include "mala_direta.h"
#include "rel_word.h"

#include <QDir>
#include <QFile>

namespace {

using zorv::RelWord;
using zorv::teste::FixtureRecibos;
using zorv::teste::executaPrograma;

// Writes a document from a list of paragraphs, each a list of runs
// (python-docx for .docx, odfpy spans for .odt), and reads one back as
// its paragraphs' text, one per line.
const char* kPython = R"PY(
import json, sys
acao, arquivo = sys.argv[1], sys.argv[2]
if acao == "grava":
    paragrafos = json.loads(sys.argv[3])
    if arquivo.endswith(".docx"):
        import docx
        d = docx.Document()
        for runs in paragrafos:
            p = d.add_paragraph()
            for i, r in enumerate(runs):
                run = p.add_run(r)
                run.bold = (i % 2 == 1)
        d.save(arquivo)
    else:
        from odf.opendocument import OpenDocumentText
        from odf.text import P, Span
        d = OpenDocumentText()
        for runs in paragrafos:
            p = P()
            for r in runs:
                s = Span()
                s.addText(r)
                p.addElement(s)
            d.text.addElement(p)
        d.save(arquivo)
else:
    if arquivo.endswith(".docx"):
        import docx
        print("\n".join(p.text for p in docx.Document(arquivo).paragraphs))
    else:
        from odf.opendocument import load
        from odf import text, teletype
        d = load(arquivo)
        print("\n".join(teletype.extractText(p) for p in d.getElementsByType(text.P)))
)PY";

class MalaDireta : public FixtureRecibos {
protected:
    void SetUp() override {
        FixtureRecibos::SetUp();
        if (HasFatalFailure()) return;
        exec("INSERT INTO CONTABILISTAS (ID_CONTABILISTA, NOME, CPF, COD_MUNICIPIO, UF, UF_CRC, NOME_ESCRITORIO, "
             "CNPJ_ESCRITORIO) VALUES (77, 'CARLOS CONTADOR', '123.456.789-09', 4006, 'PR', 'PR', 'ESCRITORIO EXATO', "
             "'11.111.111/0001-11')");
        exec("UPDATE EMPRESAS SET NOME = 'ACME/SA', ID_CONTABILISTA = 77 WHERE ID_EMPRESA = ?", {empresa});
        exec("UPDATE FILIAIS SET COD_MUNICIPIO = 4006 WHERE ID_FILIAL = ?", {filial});
        exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
             "VALUES (?, ?, 2, 'FILIAL NORTE', 1, '11.222.333/0002-62')",
             {filial + 1, empresa});
        script_ = pasta() + "/mala.py";
        QFile f(script_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kPython);
    }
    QString grava(const QString& nome, const QString& json) {
        const QString arq = pasta() + "/" + nome;
        int status = -1;
        executaPrograma(python(), {script_, "grava", arq, json}, &status);
        EXPECT_EQ(status, 0) << json.toStdString();
        return arq;
    }
    QStringList le(const QString& arquivo) {
        QString t = executaPrograma(python(), {script_, "le", arquivo});
        if (t.endsWith('\n')) t.chop(1);
        return t.split('\n');
    }
    RelWord abre(int funcionario) {
        RelWord w(dm_->conexao());
        w.pEmpresa = empresa;
        w.pFuncionario = funcionario;
        w.pData = QDateTime(QDate(2024, 3, 5), QTime(10, 0));
        EXPECT_TRUE(w.Abre());
        return w;
    }
    QString valor(const RelWord& w, const QString& campo) {
        for (const auto& c : w.Campos())
            if (c.nome == campo) return c.valor;
        ADD_FAILURE() << campo.toStdString();
        return {};
    }
    // The system's interpreter, where python3-docx and python3-odf live.
    static QString python() {
        return QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
    }
    QString script_;
};

const char* kModelo = R"([["Contrato de ", "#FUNC_", "NO", "ME", " admitido em #FUNC_DT_ADMISSAO"],
 ["Escritorio: #CONTABILISTA_NOME_ESCRITORIO; contador: #CONTABILISTA_NOME (CRC #CONTABILISTA_CRC)."],
 ["#RAZAO_SOCIAL, #CIDADE, #DT_EMISSAO - salario #FUNC_SALARIO, #FUNC_FUNCAO, #FUNC_DEPARTAMENTO"],
 ["Sem marcador: #INEXISTENTE e # sozinho"]])";

TEST_F(MalaDireta, DocxEOdtPreenchidosComOFuncionarioDaOutraFilial) {
    Admissao a;
    a.nome = "ANA NORTE";
    a.filial = filial + 1;
    a.admissao = QDate(2021, 6, 7);
    const int ana = admite(a);
    for (const QString ext : {"docx", "odt"}) {
        SCOPED_TRACE(ext.toStdString());
        const QString origem = grava("Contrato." + ext, kModelo);
        RelWord w = abre(ana);
        msgs_->registros.clear();
        const QString destino = w.Gera(origem);
        EXPECT_EQ(destino, pasta() + "/Contrato ACMESA." + ext);
        ASSERT_TRUE(QFile::exists(destino));
        EXPECT_EQ(w.Resultado(), "O documento modificado foi salvo como " + destino);
        ASSERT_EQ(msgs_->registros.size(), 1u);
        EXPECT_EQ(msgs_->registros[0].titulo, "Aviso");
        EXPECT_EQ(msgs_->registros[0].texto, w.Resultado());
        EXPECT_EQ(le(destino),
                  QStringList({"Contrato de ANA NORTE admitido em 7/6/2021",
                               "Escritorio: ESCRITORIO EXATO; contador: CARLOS CONTADOR (CRC PR).",
                               "FILIAL NORTE, , 5/3/2024 - salario 3000.00, AUXILIAR, PRODUCAO",
                               "Sem marcador: #INEXISTENTE e # sozinho"}));
        // The chosen file is left as it was.
        EXPECT_EQ(le(origem).front(), "Contrato de #FUNC_NOME admitido em #FUNC_DT_ADMISSAO");
    }
}

TEST_F(MalaDireta, SemFuncionarioOsCamposFuncFicamVaziosNaPrimeiraFilial) {
    const QString origem = grava("Carta.docx", kModelo);
    RelWord w = abre(0);
    EXPECT_EQ(valor(w, "RAZAO_SOCIAL"), "MATRIZ");
    EXPECT_EQ(valor(w, "CIDADE"), "Curitiba");
    EXPECT_EQ(valor(w, "ESTADO"), "PR");
    EXPECT_EQ(valor(w, "CONTABILISTA_CPF"), "123.456.789-09");
    EXPECT_EQ(valor(w, "DT_EMISSAO"), "5/3/2024");
    for (const auto& c : w.Campos())
        if (c.nome.startsWith("FUNC_")) { EXPECT_TRUE(c.valor.isEmpty()) << c.nome.toStdString(); }
    // The grid lists the columns in the table's order.
    ASSERT_EQ(w.Campos().size(), 35u);
    EXPECT_EQ(w.Campos().front().nome, "RAZAO_SOCIAL");
    EXPECT_EQ(w.Campos().back().nome, "FUNC_SALARIO");

    const QString destino = w.Gera(origem);
    EXPECT_EQ(le(destino), QStringList({"Contrato de  admitido em ",
                                        "Escritorio: ESCRITORIO EXATO; contador: CARLOS CONTADOR (CRC PR).",
                                        "MATRIZ, Curitiba, 5/3/2024 - salario , , ",
                                        "Sem marcador: #INEXISTENTE e # sozinho"}));
}

TEST_F(MalaDireta, DocumentoSemMarcadorCopiadoIgualEDocRecusado) {
    const QString origem = grava("Aviso.docx", R"([["Nada a preencher aqui."]])");
    RelWord w = abre(0);
    const QString destino = w.Gera(origem);
    ASSERT_FALSE(destino.isEmpty());
    QFile a(origem), b(destino);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());

    // A .doc needs a word processor to be read: refused, nothing written.
    QFile doc(pasta() + "/Antigo.doc");
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.write("\xD0\xCF\x11\xE0 not really a Word file");
    doc.close();
    const QStringList antes = QDir(pasta()).entryList(QDir::Files);
    msgs_->registros.clear();
    EXPECT_TRUE(w.Gera(doc.fileName()).isEmpty());
    EXPECT_EQ(QDir(pasta()).entryList(QDir::Files), antes);
    ASSERT_EQ(msgs_->registros.size(), 1u);
    EXPECT_EQ(msgs_->registros[0].titulo, "Atenção");
    EXPECT_TRUE(msgs_->registros[0].texto.contains(".docx ou .odt")) << msgs_->registros[0].texto.toStdString();
    EXPECT_TRUE(w.Resultado().isEmpty());

    // A damaged .docx is reported and leaves no copy behind.
    QFile ruim(pasta() + "/Quebrado.docx");
    ASSERT_TRUE(ruim.open(QIODevice::WriteOnly));
    ruim.write("isto nao e um zip");
    ruim.close();
    msgs_->registros.clear();
    EXPECT_TRUE(w.Gera(ruim.fileName()).isEmpty());
    EXPECT_FALSE(QFile::exists(pasta() + "/Quebrado ACMESA.docx"));
    ASSERT_EQ(msgs_->registros.size(), 1u);
    EXPECT_EQ(msgs_->registros[0].titulo, "Erro");
}

// The filter lists only the working establishment's employees (the
// establishment bound as a parameter) and shows the chosen one's name.
TEST_F(MalaDireta, FiltroListaOsFuncionariosDaFilialDeTrabalho) {
    Admissao a;
    a.nome = "ANA NORTE";
    a.filial = filial + 1;
    const int ana = admite(a);
    a.nome = "BRUNO MATRIZ";
    a.filial = filial;
    const int bruno = admite(a);
    struct Caso {
        int filial, funcionario;
        const char* nome;
    };
    for (const Caso c : {Caso{filial, bruno, "BRUNO MATRIZ"}, Caso{filial + 1, ana, "ANA NORTE"}}) {
        SCOPED_TRACE(c.nome);
        zorv::FiltroRelPer f;
        f.pConexao = dm_->conexao();
        f.pFilial = c.filial;
        zorv::Localizador l;
        f.ConfiguraLocalizar(l);
        ASSERT_TRUE(l.Abrir()) << l.erro().toStdString();
        ASSERT_EQ(l.linhas(), 1);
        EXPECT_EQ(l.valor(0, 0).toInt(), c.funcionario);
        EXPECT_EQ(l.valor(0, 1).toString().trimmed(), c.nome);
        QStringList titulos;
        for (const auto& col : l.colunas()) titulos << col.titulo;
        EXPECT_EQ(titulos, QStringList({"Código", "Nome", "CPF", "Categoria", "Admissão"}));
        f.Escolhe(c.funcionario);
        EXPECT_EQ(f.vIdFuncionario, c.funcionario);
        EXPECT_EQ(f.nomeFuncionario.trimmed(), c.nome);
    }
}

// Values with the XML's own characters stay text, and placeholders written
// one against the other, split across runs, each take their own field.
TEST_F(MalaDireta, ValoresComCaracteresDeXmlEMarcadoresColados) {
    const std::vector<zorv::rel::CampoMala> campos = {
        {"NOME", "SILVA & FILHOS <LTDA> \"X\""}, {"NOME_X", "x"}, {"N", "n"}};
    for (const QString ext : {"docx", "odt"}) {
        SCOPED_TRACE(ext.toStdString());
        const QString origem = grava("Colados." + ext, R"([["#NOME", "_X#N", "OME#N", " fim"], ["#NOMEADO"]])");
        const QString destino = pasta() + "/Colados saida." + ext;
        EXPECT_EQ(zorv::rel::MesclaDocumento(origem, destino, campos), 4);
        EXPECT_EQ(le(destino), QStringList({"xSILVA & FILHOS <LTDA> \"X\"n fim", "SILVA & FILHOS <LTDA> \"X\"ADO"}));
    }
}

TEST(MalaDiretaNomes, CopiaMantemExtensaoETiraBarras) {
    EXPECT_EQ(zorv::rel::NomeCopia("/docs/Contrato.docx", "ACME/SA"), "/docs/Contrato ACMESA.docx");
    EXPECT_EQ(zorv::rel::NomeCopia("/docs/a.b/Termo.v2.odt", "X\\Y"), "/docs/a.b/Termo.v2 XY.odt");
}

}  // namespace
