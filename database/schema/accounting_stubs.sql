-- Tabelas da contabilidade que a folha não usa, mas de que os lançamentos
-- dependem: só as colunas que a chave estrangeira e os triggers leem.
SET SQL DIALECT 3;

-- Apurações de resultado (referenciadas por CO_LANCAMENTOS.ID_APURACAO).
CREATE TABLE CO_APURACAO (
    ID_APURACAO  INTEGER NOT NULL,
    CONSTRAINT PK_CO_APURACAO PRIMARY KEY (ID_APURACAO)
);

-- Datas bloqueadas por empresa e aplicativo (lidas por SI_LIBERA_LANCAMENTO):
-- um lançamento em data igual ou anterior a uma data bloqueada é recusado.
CREATE TABLE SI_BLOQUEIO_LANCAMENTO (
    ID_EMPRESA  SMALLINT NOT NULL,
    ID_SISTEMA  SMALLINT NOT NULL,
    DATA        DATE NOT NULL,
    CONSTRAINT PK_SI_BLOQUEIO_LANCAMENTO PRIMARY KEY (ID_EMPRESA, ID_SISTEMA, DATA)
);
