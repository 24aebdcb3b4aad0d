-- Tabelas de trabalho dos relatórios. Cada execução grava as suas linhas e o
-- modelo do relatório as lê na mesma conexão: são tabelas temporárias globais,
-- as linhas valem até o fim da conexão que as gravou e não são vistas por outras.
SET SQL DIALECT 3;

-- Recibos de pagamento (ID_TMP = número da execução).
CREATE GLOBAL TEMPORARY TABLE FO_TEMP_RECIBOPAGTO (
    ID_TMP          INTEGER NOT NULL,
    ID_SEQ          INTEGER,
    ID_FUNCIONARIO  INTEGER,
    NOME            VARCHAR(80),
    ADMISSAO        DATE,
    DEPARTAMENTO    VARCHAR(80),
    CARGO           VARCHAR(50),
    ID_GRUPO        VARCHAR(10),
    SALCONTINSS     MOEDA,
    FGTSSAL         MOEDA,
    SALCONT13       MOEDA,
    FGTS13SAL       MOEDA,
    DEPFAMILIA      MOEDA,
    DEPIRF          MOEDA,
    SALARIOMES      MOEDA,
    BASEINSSSAL     MOEDA,
    BASEFGTSSAL     MOEDA,
    BASEIRFSAL      MOEDA,
    BASEIRFFER      MOEDA,
    ANO             INTEGER,
    MES             INTEGER,
    BASEFGTSSAL13   MOEDA,
    FGTSSAL13       MOEDA,
    BASEINSS13      MOEDA,
    PIS             VARCHAR(14),
    CPF             VARCHAR(18),
    DATA_MOV        DATE
) ON COMMIT PRESERVE ROWS;

-- O procedimento grava as bases de cada funcionário da execução pelas suas linhas;
-- o modelo lê as linhas da execução na ordem, sem ordenar.
CREATE INDEX FO_TEMP_RECIBOPAGTO_IDX1 ON FO_TEMP_RECIBOPAGTO (ID_TMP, ID_FUNCIONARIO);
CREATE INDEX FO_TEMP_RECIBOPAGTO_IDX2 ON FO_TEMP_RECIBOPAGTO (ID_TMP, ID_SEQ);

-- Folha sintética.
CREATE GLOBAL TEMPORARY TABLE FO_TEMP_REL_FOLHA_SINTETICO (
    ID_FO_REL_FOLHA_SINTETICO  INTEGER NOT NULL,
    VALOR                      NUMERIC(15,2),
    ID_EVENTO                  INTEGER,
    DESC_EVENTO                VARCHAR(40),
    REFERENCIA                 NUMERIC(15,2),
    TIPO_EVENTO                VARCHAR(15),
    DEPARTAMENTO               VARCHAR(80),
    ID_FUNCIONARIO             INTEGER
) ON COMMIT PRESERVE ROWS;

-- Provisão de férias.
CREATE GLOBAL TEMPORARY TABLE FO_TEMP_REL_PROVISAO_FERIAS (
    ID_TEMP    INTEGER,
    NOME       VARCHAR(100),
    QTDDIA     MOEDA,
    QTDMES     MOEDA,
    TIPO       VARCHAR(30),
    DATAINI    DATE,
    DATAFIM    DATE,
    VLRREMUN   MOEDA,
    VLRTERCO   MOEDA,
    VLRPROVIS  MOEDA,
    VLRINSS    MOEDA,
    VLRFGTS    MOEDA,
    VLRSOMA    MOEDA,
    QTDFALTA   MOEDA,
    QTDOUTRO   MOEDA
) ON COMMIT PRESERVE ROWS;

-- Provisão de 13º salário.
CREATE GLOBAL TEMPORARY TABLE FO_TEMP_REL_PROVISAO_DECIMO (
    ID_TEMP    INTEGER,
    NOME       VARCHAR(100),
    QTDDIA     MOEDA,
    QTDMES     MOEDA,
    TIPO       VARCHAR(30),
    DATAINI    DATE,
    DATAFIM    DATE,
    VLRREMUN   MOEDA,
    VLRTERCO   MOEDA,
    VLRPROVIS  MOEDA,
    VLRINSS    MOEDA,
    VLRFGTS    MOEDA,
    VLRSOMA    MOEDA,
    QTDFALTA   MOEDA,
    QTDOUTRO   MOEDA
) ON COMMIT PRESERVE ROWS;

-- Vencimento de férias.
CREATE GLOBAL TEMPORARY TABLE FO_TEMP_REL_VENCIMENTO_FERIAS (
    ID_TEMP         INTEGER,
    NOME            VARCHAR(100),
    QTDDIA          MOEDA,
    QTDMES          MOEDA,
    TIPO            VARCHAR(30),
    DATAINI         DATE,
    DATAFIM         DATE,
    QTDFALTA        MOEDA,
    QTDOUTRO        MOEDA,
    DIAS_GOZADOS    SMALLINT,
    DEPARTAMENTO    VARCHAR(80),
    MESES_VENCIDOS  SMALLINT
) ON COMMIT PRESERVE ROWS;

-- Termo de rescisão: ID_RUBRICA is the rubric's field of the form, CAMPO
-- the field code the row prints (a sub-field "66.1", blank for none).
CREATE GLOBAL TEMPORARY TABLE FO_TEMP_RESCISAO (
    ID_TEMP     INTEGER,
    ID_SEQ      SMALLINT,
    ID_RUBRICA  MOEDA,
    ID_PRODCOD  SMALLINT,
    NOME        VARCHAR(100),
    VALOR       MOEDA,
    TIPO        CHAR(1),
    CAMPO       VARCHAR(12)
) ON COMMIT PRESERVE ROWS;

-- Cheques.
CREATE GLOBAL TEMPORARY TABLE FO_TEMP_CHEQUE (
    ID_TEMP     INTEGER,
    VALOR       MOEDA,
    EXTENSO1    VARCHAR(120),
    EXTENSO2    VARCHAR(120),
    FAVORECIDO  VARCHAR(80),
    CIDADE      VARCHAR(30),
    DIA         INTEGER,
    MES         VARCHAR(20),
    ANO         INTEGER
) ON COMMIT PRESERVE ROWS;

-- Relação de funcionários.
CREATE GLOBAL TEMPORARY TABLE FO_REL_FUNCIONARIOS (
    NOME               VARCHAR(100),
    DEPARTAMENTO       VARCHAR(100),
    FUNCAO             VARCHAR(100),
    SALARIO            VARCHAR(20),
    CPF                VARCHAR(20),
    PIS                VARCHAR(20),
    RG                 VARCHAR(20),
    CARTEIRA_TRABALHO  VARCHAR(20),
    SEXO               VARCHAR(10),
    DATA_ADMISSAO      VARCHAR(10),
    DATA_NASCIMENTO    VARCHAR(10),
    ENDERECO           VARCHAR(100),
    CIDADE             VARCHAR(100),
    ESTADO             VARCHAR(10),
    CEP                VARCHAR(10),
    BAIRRO             VARCHAR(50),
    NACIONALIDADE      VARCHAR(20),
    ESTADO_CIVIL       VARCHAR(20),
    INSTRUCAO          VARCHAR(20),
    FORMA_PAGAMENTO    VARCHAR(20)
) ON COMMIT PRESERVE ROWS;
