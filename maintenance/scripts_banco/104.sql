-- Schema script 104: 20 November, the national holiday of Lei 14.759/2023,
-- counts from 2024 on: FERIADO gets the first year of a holiday
-- (ANO_INICIO; null: every year) and the day, unless the database already
-- holds a holiday on 20/11 (a state or municipal one a clerk entered stays
-- as it is); the day counts of the payroll read the year. The GPS and the
-- INSS conference take each contribution as its rate of the total base,
-- rounded once; the IRRF DARF takes a termination's withheld tax at its
-- payment date. Every object is created or replaced whole and the column
-- and the day are added only when missing, so the script can run again.
-- copia: database/frame/fu_dia_semana_no_mes.sql
-- copia: database/reports/fo_sp_rel_darf_irrf.sql
-- copia: database/reports/fo_sp_rel_conf_inss.sql
-- copia: database/reports/fo_gps.sql
SET SQL DIALECT 3;
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                     WHERE RDB$RELATION_NAME = 'FERIADO' AND TRIM(RDB$FIELD_NAME) = 'ANO_INICIO')) THEN
        EXECUTE STATEMENT 'ALTER TABLE FERIADO ADD ANO_INICIO SMALLINT';
END^
SET TERM ; ^
COMMIT;
INSERT INTO FERIADO (DIAMES, DESCRICAO, TIPO, ANO_INICIO)
SELECT '20/11', 'Zumbi e da Consciência Negra', 0, 2024 FROM RDB$DATABASE
 WHERE NOT EXISTS (SELECT 1 FROM FERIADO WHERE DIAMES = '20/11');
COMMIT;

SET SQL DIALECT 3;

-- How many days of each weekday lie between two dates, both included. A
-- holiday (FERIADO, day and month as dd/mm) that falls on a weekday counts
-- as a Sunday instead of its own weekday, in the years from its ANO_INICIO
-- on (every year when it has none).
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FU_DIA_SEMANA_NO_MES (
    IN_DATA_INICIAL DATE,
    IN_DATA_FINAL   DATE)
RETURNS (
    OUT_DOMINGO INTEGER,
    OUT_SEGUNDA INTEGER,
    OUT_TERCA   INTEGER,
    OUT_QUARTA  INTEGER,
    OUT_QUINTA  INTEGER,
    OUT_SEXTA   INTEGER,
    OUT_SABADO  INTEGER)
AS
DECLARE VARIABLE VDIAS INTEGER;
DECLARE VARIABLE VSEMANA0 SMALLINT;
DECLARE VARIABLE VDIAMES VARCHAR(5);
DECLARE VARIABLE VDIA SMALLINT;
DECLARE VARIABLE VMES SMALLINT;
DECLARE VARIABLE VANO SMALLINT;
DECLARE VARIABLE VDATA DATE;
DECLARE VARIABLE VSEMANA SMALLINT;
DECLARE VARIABLE VDESDE SMALLINT;
BEGIN
    OUT_DOMINGO = 0;
    OUT_SEGUNDA = 0;
    OUT_TERCA = 0;
    OUT_QUARTA = 0;
    OUT_QUINTA = 0;
    OUT_SEXTA = 0;
    OUT_SABADO = 0;
    IF (IN_DATA_INICIAL <= IN_DATA_FINAL) THEN
    BEGIN
        -- whole weeks give each weekday once; the days left over are the
        -- weekdays that follow the first day's
        VDIAS = IN_DATA_FINAL - IN_DATA_INICIAL + 1;
        VSEMANA0 = EXTRACT(WEEKDAY FROM IN_DATA_INICIAL);
        OUT_DOMINGO = VDIAS / 7 + IIF(MOD(7 - VSEMANA0, 7) < MOD(VDIAS, 7), 1, 0);
        OUT_SEGUNDA = VDIAS / 7 + IIF(MOD(8 - VSEMANA0, 7) < MOD(VDIAS, 7), 1, 0);
        OUT_TERCA = VDIAS / 7 + IIF(MOD(9 - VSEMANA0, 7) < MOD(VDIAS, 7), 1, 0);
        OUT_QUARTA = VDIAS / 7 + IIF(MOD(10 - VSEMANA0, 7) < MOD(VDIAS, 7), 1, 0);
        OUT_QUINTA = VDIAS / 7 + IIF(MOD(11 - VSEMANA0, 7) < MOD(VDIAS, 7), 1, 0);
        OUT_SEXTA = VDIAS / 7 + IIF(MOD(12 - VSEMANA0, 7) < MOD(VDIAS, 7), 1, 0);
        OUT_SABADO = VDIAS / 7 + IIF(MOD(13 - VSEMANA0, 7) < MOD(VDIAS, 7), 1, 0);

        -- each holiday, in every year of the span, that falls within it on
        -- a weekday moves from that weekday to Sunday (a day and month that
        -- a year lacks, such as 29/02, is no day of that year)
        FOR SELECT DIAMES, ANO_INICIO FROM FERIADO
             WHERE CHAR_LENGTH(TRIM(TRAILING FROM DIAMES)) = 5
               AND DIAMES SIMILAR TO '[0-9]{2}/[0-9]{2}%'
              INTO VDIAMES, VDESDE
        DO
        BEGIN
            VDIA = CAST(SUBSTRING(VDIAMES FROM 1 FOR 2) AS SMALLINT);
            VMES = CAST(SUBSTRING(VDIAMES FROM 4 FOR 2) AS SMALLINT);
            VANO = MAXVALUE(EXTRACT(YEAR FROM IN_DATA_INICIAL), COALESCE(VDESDE, 0));
            WHILE (VMES BETWEEN 1 AND 12 AND VDIA >= 1 AND VANO <= EXTRACT(YEAR FROM IN_DATA_FINAL)) DO
            BEGIN
                VDATA = DATEADD((VANO - 2000) * 12 + VMES - 1 MONTH TO DATE '2000-01-01');
                IF (VDIA <= EXTRACT(DAY FROM DATEADD(-1 DAY TO DATEADD(1 MONTH TO VDATA)))) THEN
                BEGIN
                    VDATA = VDATA + VDIA - 1;
                    VSEMANA = EXTRACT(WEEKDAY FROM VDATA);
                    IF (VDATA BETWEEN IN_DATA_INICIAL AND IN_DATA_FINAL AND VSEMANA <> 0) THEN
                    BEGIN
                        OUT_DOMINGO = OUT_DOMINGO + 1;
                        IF (VSEMANA = 1) THEN OUT_SEGUNDA = OUT_SEGUNDA - 1;
                        ELSE IF (VSEMANA = 2) THEN OUT_TERCA = OUT_TERCA - 1;
                        ELSE IF (VSEMANA = 3) THEN OUT_QUARTA = OUT_QUARTA - 1;
                        ELSE IF (VSEMANA = 4) THEN OUT_QUINTA = OUT_QUINTA - 1;
                        ELSE IF (VSEMANA = 5) THEN OUT_SEXTA = OUT_SEXTA - 1;
                        ELSE OUT_SABADO = OUT_SABADO - 1;
                    END
                END
                VANO = VANO + 1;
            END
        END
    END
    SUSPEND;
END^

SET TERM ; ^

-- The DARF of the income tax withheld by the payroll, written as the row -30
-- of FI_DARFS (the row of the previous run is replaced). For every
-- establishment of the company, every employee whose category passes
-- IN_SELECAO adds the tax paid between IN_DTINICIAL and IN_DTFINAL (the tax
-- is owed by the payment date, so an employee dismissed before the period
-- still adds what was paid in it): with IN_CALCULO 1, by IN_FILTRAGEM, the
-- monthly payroll's (0, rubric 502 of a month without a termination), the
-- vacation's (1, 503 of movement 5), the terminations' (2: the month's
-- 502 and the 13th's 522 of the month of a termination, and 523) or
-- vacation and terminations (3); any other calculation takes the 13th
-- salary's (522 of movement 132) whatever the filter. Revenue code 0588 for
-- the self-employed, else 0561.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_REL_DARF_IRRF (
    IN_ID_EMPRESA INTEGER,
    IN_CALCULO SMALLINT,
    IN_SELECAO SMALLINT,
    IN_FILTRAGEM SMALLINT,
    IN_DTINICIAL DATE,
    IN_DTFINAL DATE,
    IN_DTBASE DATE,
    IN_DTVENC DATE,
    IN_VLRMULTA MOEDA,
    IN_VLRJUROS MOEDA,
    IN_OBS VARCHAR(50))
AS
DECLARE VARIABLE VEMPNOME VARCHAR(100);
DECLARE VARIABLE VEMPFONE VARCHAR(20);
DECLARE VARIABLE VCNPJ VARCHAR(18);
DECLARE VARIABLE VCTDNOME VARCHAR(50);
DECLARE VARIABLE VCTDCPF VARCHAR(20);
DECLARE VARIABLE VFILIAL INTEGER;
DECLARE VARIABLE VULTIMAFILIAL INTEGER;
DECLARE VARIABLE VFUNC INTEGER;
DECLARE VARIABLE VCAT VARCHAR(3);
DECLARE VARIABLE VPASSA SMALLINT;
DECLARE VARIABLE VVALOR MOEDA;
DECLARE VARIABLE VVALOR2 MOEDA;
DECLARE VARIABLE VSALARIO MOEDA = 0;
DECLARE VARIABLE VFERIAS MOEDA = 0;
DECLARE VARIABLE VDECIMO MOEDA = 0;
DECLARE VARIABLE VRESCISAO MOEDA = 0;
DECLARE VARIABLE VPRINCIPAL MOEDA;
DECLARE VARIABLE VRECEITA VARCHAR(4);
BEGIN
    DELETE FROM FI_DARFS WHERE ID_DARFS = -30;

    SELECT FIRST 1 E.NOME, F.FONE1, F.CNPJ_CPF, SUBSTRING(C.NOME FROM 1 FOR 50), C.CPF
      FROM FILIAIS F
      JOIN EMPRESAS E ON E.ID_EMPRESA = F.ID_EMPRESA
      LEFT JOIN CONTABILISTAS C ON C.ID_CONTABILISTA = E.ID_CONTABILISTA
     WHERE F.ID_EMPRESA = :IN_ID_EMPRESA
     ORDER BY F.CNPJ_CPF
      INTO VEMPNOME, VEMPFONE, VCNPJ, VCTDNOME, VCTDCPF;

    FOR SELECT ID_FILIAL FROM FILIAIS
         WHERE ID_EMPRESA = :IN_ID_EMPRESA
         ORDER BY ID_FILIAL
          INTO VFILIAL
    DO
    BEGIN
        VULTIMAFILIAL = VFILIAL;
        FOR SELECT ID_FUNCIONARIO, FUNCAT
              FROM FO_FUNCIONARIOS
             WHERE ID_FILIAL = :VFILIAL AND ID_FUNCIONARIO > 0
             ORDER BY ID_FUNCIONARIO
              INTO VFUNC, VCAT
        DO
        BEGIN
            SELECT OUT_PASSA FROM FO_SP_DARF_CATEGORIA(:IN_SELECAO, :VCAT) INTO VPASSA;
            IF (VPASSA = 1) THEN
            BEGIN
                -- movement 1 of a termination's month is the termination's
                SELECT COALESCE(SUM(IIF(E.PROCOD = 502 AND R.ID_FUNCIONARIO IS NULL, E.VALOR, 0)), 0),
                       COALESCE(SUM(IIF(E.PROCOD = 523 OR R.ID_FUNCIONARIO IS NOT NULL, E.VALOR, 0)), 0)
                  FROM FO_EVENTOS_CALCULADOS E
                  LEFT JOIN (SELECT DISTINCT ID_FUNCIONARIO, EXTRACT(YEAR FROM DT_AFASTAMENTO) AS ANO,
                                    EXTRACT(MONTH FROM DT_AFASTAMENTO) AS MES
                               FROM FO_FUNCIONARIOS_RESC WHERE ID_FUNCIONARIO = :VFUNC) R
                         ON R.ID_FUNCIONARIO = E.ID_FUNCIONARIO AND R.ANO = E.ANO AND R.MES = E.MES
                 WHERE E.ID_FUNCIONARIO = :VFUNC AND E.MOVIMENTO = 1 AND E.PROCOD IN (502, 522, 523)
                   AND E.DATA_PAGTO BETWEEN :IN_DTINICIAL AND :IN_DTFINAL
                  INTO VVALOR, VVALOR2;
                VSALARIO = VSALARIO + VVALOR;
                VRESCISAO = VRESCISAO + VVALOR2;
                SELECT OUT_VALOR FROM FO_SP_RETORNO_EVENTOS_DTPAGTO(5, 503, :VFUNC, :IN_DTINICIAL, :IN_DTFINAL) INTO VVALOR;
                VFERIAS = VFERIAS + VVALOR;
                SELECT OUT_VALOR FROM FO_SP_RETORNO_EVENTOS_DTPAGTO(132, 522, :VFUNC, :IN_DTINICIAL, :IN_DTFINAL) INTO VVALOR;
                VDECIMO = VDECIMO + VVALOR;
            END
        END
    END

    VRECEITA = IIF(IN_SELECAO = 2, '0588', '0561');
    IF (IN_CALCULO = 1) THEN
    BEGIN
        IF (IN_FILTRAGEM = 1) THEN VPRINCIPAL = VFERIAS;
        ELSE IF (IN_FILTRAGEM = 2) THEN VPRINCIPAL = VRESCISAO;
        ELSE IF (IN_FILTRAGEM = 3) THEN VPRINCIPAL = VFERIAS + VRESCISAO;
        ELSE VPRINCIPAL = VSALARIO;
    END
    ELSE
        VPRINCIPAL = VDECIMO;

    INSERT INTO FI_DARFS (ID_DARFS, ID_EMPRESA, ID_FILIAL, SITUACAO, TIPO, PERIODICIDADE, NUMEROREFERENCIA, VARIACAO,
                          PERIODO, VENCIMENTO, CODIGORECEITA, VLRPRINCIPAL, VLRMULTA, VLRJURO, VLRTOTAL,
                          EMPNOME, EMPFONE, CNPJ_CPF, CTDNOME, CTDCPF, OBSERVACAO)
    VALUES (-30, :IN_ID_EMPRESA, :VULTIMAFILIAL, '', '', '', '', '',
            :IN_DTBASE, :IN_DTVENC, :VRECEITA, :VPRINCIPAL, COALESCE(:IN_VLRMULTA, 0), COALESCE(:IN_VLRJUROS, 0),
            :VPRINCIPAL + COALESCE(:IN_VLRMULTA, 0) + COALESCE(:IN_VLRJUROS, 0),
            :VEMPNOME, :VEMPFONE, :VCNPJ, :VCTDNOME, :VCTDCPF, :IN_OBS);
END^

SET TERM ; ^

-- The INSS of an establishment employee by employee, for the employees in
-- force on the month's first day whose department in force has the
-- collection code IN_CODIGO: base, contribution salary, rate and
-- deduction of the movement (132: the 13th salary's 916, 920 and 504; else
-- 909, 923 and 501), family allowance (4), maternity salary (6, none for
-- the directors 721 and 722), the employer share (none for the cooperative
-- members 731 and 734; 3 % under regime 5, else the FPAS rate), third
-- parties and SAT/RAT (the work-accident rate times FAP plus the
-- harmful-agent rate of FUNVEM; none for the self-employed, directors and
-- cooperative members) and the net to collect. A 13th salary paid on
-- termination within the monthly movement adds a row of its own, named
-- with " (13º)". Ordered by department, category text and name; the
-- category text and the department name are filled only when asked to
-- separate by them. Each contribution is owed as its rate of the total
-- base, rounded once: OUT_EMPRESA_EXATO, OUT_TERCEIROS_EXATO and
-- OUT_SAT_RAT_EXATO carry the row's share unrounded (FO_GPS sums them), and
-- the rows' rounded shares are split so that each column adds up to its
-- total rounded once (a row's share is the running total rounded less what
-- the rows before it took).
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_REL_CONF_INSS (
    IN_ANO SMALLINT,
    IN_MES SMALLINT,
    IN_FILIAL INTEGER,
    IN_FOLHA SMALLINT,
    IN_CODIGO SMALLINT,
    IN_SEPARA_CAT SMALLINT,
    IN_SEPARA_DEP SMALLINT)
RETURNS (
    OUT_NOME VARCHAR(80),
    OUT_CATEGORIA VARCHAR(60),
    OUT_DEPARTAMENTO VARCHAR(80),
    OUT_DEP_INSCRICAO VARCHAR(20),
    OUT_DEPCAT VARCHAR(150),
    OUT_BASE MOEDA,
    OUT_SAL_CONTRIB MOEDA,
    OUT_ALIQUOTA MOEDA,
    OUT_DESCONTO MOEDA,
    OUT_SAL_FAMILIA MOEDA,
    OUT_SAL_MATERNIDADE MOEDA,
    OUT_EMPRESA MOEDA,
    OUT_TERCEIROS MOEDA,
    OUT_SAT_RAT MOEDA,
    OUT_LIQUIDO MOEDA,
    OUT_EMPRESA_EXATO NUMERIC(18,10),
    OUT_TERCEIROS_EXATO NUMERIC(18,10),
    OUT_SAT_RAT_EXATO NUMERIC(18,10))
AS
DECLARE VARIABLE VDATA DATE;
DECLARE VARIABLE VFPAS NUMERIC(15,4);
DECLARE VARIABLE VTERCEIROS NUMERIC(15,4);
DECLARE VARIABLE VRAT NUMERIC(15,4);
DECLARE VARIABLE VFAP NUMERIC(15,4);
DECLARE VARIABLE VREGIME SMALLINT;
DECLARE VARIABLE VFUNC INTEGER;
DECLARE VARIABLE VCAT VARCHAR(3);
DECLARE VARIABLE VVEM VARCHAR(2);
DECLARE VARIABLE VNOCIVO NUMERIC(15,4);
DECLARE VARIABLE VBASE13 MOEDA;
DECLARE VARIABLE VDESC13 MOEDA;
DECLARE VARIABLE VALIQ13 MOEDA;
DECLARE VARIABLE VSOMA_EMP NUMERIC(18,10) = 0;
DECLARE VARIABLE VSOMA_TERC NUMERIC(18,10) = 0;
DECLARE VARIABLE VSOMA_SAT NUMERIC(18,10) = 0;
DECLARE VARIABLE VDADO_EMP MOEDA = 0;
DECLARE VARIABLE VDADO_TERC MOEDA = 0;
DECLARE VARIABLE VDADO_SAT MOEDA = 0;
DECLARE VARIABLE VLINHA SMALLINT;
BEGIN
    VDATA = CAST(IN_ANO || '-' || IN_MES || '-1' AS DATE);
    SELECT COALESCE(F.PERC_FPAS, 0), COALESCE(F.PERC_TERCEIROS, 0), COALESCE(F.PERC_ACIDENTE_TRABALHO, 0),
           COALESCE(F.PERC_FAP, 0), COALESCE(E.FEDTIPOTRIBUTACAO, 0)
      FROM FILIAIS F
      JOIN EMPRESAS E ON E.ID_EMPRESA = F.ID_EMPRESA
     WHERE F.ID_FILIAL = :IN_FILIAL
      INTO VFPAS, VTERCEIROS, VRAT, VFAP, VREGIME;

    FOR SELECT A.OUT_ID_FUNCIONARIO, A.OUT_NOME, TRIM(A.OUT_FUNCAT), TRIM(LEADING '0' FROM TRIM(COALESCE(FU.FUNVEM, ''))),
               IIF(:IN_SEPARA_CAT = 1,
                   CASE TRIM(A.OUT_FUNCAT)
                       WHEN '101' THEN 'Empregado'
                       WHEN '103' THEN 'Menor aprendiz (Lei 10097/2000)'
                       WHEN '104' THEN 'Empregado doméstico'
                       WHEN '105' THEN 'Emp. contrato trabalho prazo determ. (Lei 9.601/98)'
                       WHEN '201' THEN 'Trabalhador avulso'
                       WHEN '202' THEN 'Trab. não vinc ao RGPS, mas com direito ao FGTS'
                       WHEN '304' THEN 'Agente público'
                       WHEN '701' THEN 'Trab. autônomo com contribuição sobre remuneração'
                       WHEN '721' THEN 'Diretor não empregado com FGTS (Lei nº186 8.036/90)'
                       WHEN '722' THEN 'Diretor não empregado e demais empresários s/ FGTS'
                       WHEN '711' THEN 'Transp. autônomo com contrib. sobre remuneração'
                       WHEN '731' THEN 'Cooperado que presta serv. a emp. de Coop. Trabalho'
                       WHEN '734' THEN 'Transportador cooperado que presta serv. a emp. de Coop. Trabalho'
                       WHEN '901' THEN 'Estagiário'
                       ELSE ''
                   END, ''),
               IIF(:IN_SEPARA_DEP = 1, COALESCE(D.DEPNOM, ''), ''),
               D.DEPMAT
          FROM FO_FUNCIONARIOS_ATIVOS(:IN_FILIAL, :VDATA, 0, 1) A
          JOIN FO_FUNCIONARIOS FU ON FU.ID_FUNCIONARIO = A.OUT_ID_FUNCIONARIO
          LEFT JOIN FO_SEL_DEPARTAMENTO(A.OUT_ID_FUNCIONARIO, :VDATA) S ON 1 = 1
          LEFT JOIN FO_DEPARTAMENTOS D ON D.ID_DEPARTAMENTOS = S.OUT_ID_F_DEPARTAMENTO
         WHERE D.DEPPRI = :IN_CODIGO
         ORDER BY 6, 5, 2, 1
          INTO VFUNC, OUT_NOME, VCAT, VVEM, OUT_CATEGORIA, OUT_DEPARTAMENTO, OUT_DEP_INSCRICAO
    DO
    BEGIN
        -- the CASE of literals is a padded CHAR: an empty text stays empty
        OUT_CATEGORIA = TRIM(OUT_CATEGORIA);
        OUT_DEPARTAMENTO = TRIM(OUT_DEPARTAMENTO);
        OUT_DEPCAT = OUT_DEPARTAMENTO || ' - ' || OUT_CATEGORIA;
        VNOCIVO = CASE WHEN VVEM IN ('4', '8') THEN 0.06 WHEN VVEM IN ('3', '7') THEN 0.09
                       WHEN VVEM IN ('2', '6') THEN 0.12 ELSE 0 END;

        IF (IN_FOLHA = 132) THEN
            SELECT COALESCE(SUM(IIF(PROCOD = 916, VALOR, 0)), 0), COALESCE(SUM(IIF(PROCOD = 920, VALOR, 0)), 0),
                   COALESCE(SUM(IIF(PROCOD = 504, VALOR, 0)), 0), COALESCE(SUM(IIF(PROCOD = 504, REFERENCIA, 0)), 0),
                   COALESCE(SUM(IIF(PROCOD = 4, VALOR, 0)), 0), COALESCE(SUM(IIF(PROCOD = 6, VALOR, 0)), 0), 0, 0, 0
              FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :VFUNC AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = :IN_FOLHA
               AND PROCOD IN (916, 920, 504, 4, 6)
              INTO OUT_BASE, OUT_SAL_CONTRIB, OUT_DESCONTO, OUT_ALIQUOTA, OUT_SAL_FAMILIA, OUT_SAL_MATERNIDADE,
                   VBASE13, VDESC13, VALIQ13;
        ELSE
            SELECT COALESCE(SUM(IIF(PROCOD = 909, VALOR, 0)), 0), COALESCE(SUM(IIF(PROCOD = 923, VALOR, 0)), 0),
                   COALESCE(SUM(IIF(PROCOD = 501, VALOR, 0)), 0), COALESCE(SUM(IIF(PROCOD = 501, REFERENCIA, 0)), 0),
                   COALESCE(SUM(IIF(PROCOD = 4, VALOR, 0)), 0), COALESCE(SUM(IIF(PROCOD = 6, VALOR, 0)), 0),
                   COALESCE(SUM(IIF(PROCOD = 916, VALOR, 0)), 0), COALESCE(SUM(IIF(PROCOD = 504, VALOR, 0)), 0),
                   COALESCE(SUM(IIF(PROCOD = 504, REFERENCIA, 0)), 0)
              FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :VFUNC AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = :IN_FOLHA
               AND PROCOD IN (909, 923, 501, 4, 6, 916, 504)
              INTO OUT_BASE, OUT_SAL_CONTRIB, OUT_DESCONTO, OUT_ALIQUOTA, OUT_SAL_FAMILIA, OUT_SAL_MATERNIDADE,
                   VBASE13, VDESC13, VALIQ13;

        IF (VCAT IN ('731', '734')) THEN
            OUT_EMPRESA_EXATO = 0;
        ELSE IF (VREGIME = 5) THEN
            OUT_EMPRESA_EXATO = OUT_BASE * 0.03;
        ELSE
            OUT_EMPRESA_EXATO = OUT_BASE * VFPAS * 0.01;
        IF (VCAT IN ('721', '722')) THEN
            OUT_SAL_MATERNIDADE = 0;
        IF (VCAT IN ('701', '711', '721', '722', '731', '734')) THEN
        BEGIN
            OUT_TERCEIROS_EXATO = 0;
            OUT_SAT_RAT_EXATO = 0;
        END
        ELSE
        BEGIN
            OUT_TERCEIROS_EXATO = OUT_BASE * VTERCEIROS * 0.01;
            OUT_SAT_RAT_EXATO = OUT_BASE * VRAT * VFAP * 0.01 + OUT_BASE * VNOCIVO;
        END
        -- the month's row, then the 13th paid on termination in a row of
        -- its own; each takes its share of the running totals
        VLINHA = 1;
        WHILE (VLINHA <= 2) DO
        BEGIN
            IF (VLINHA = 2) THEN
            BEGIN
                IF (VDESC13 <= 0) THEN
                    LEAVE;
                OUT_NOME = OUT_NOME || ' (13º)';
                OUT_BASE = VBASE13;
                OUT_SAL_CONTRIB = VBASE13;
                OUT_DESCONTO = VDESC13;
                OUT_ALIQUOTA = VALIQ13;
                OUT_EMPRESA_EXATO = VBASE13 * VFPAS * 0.01;
                OUT_TERCEIROS_EXATO = VBASE13 * VTERCEIROS * 0.01;
                OUT_SAT_RAT_EXATO = VBASE13 * VRAT * VFAP * 0.01 + VBASE13 * VNOCIVO;
                OUT_SAL_FAMILIA = 0;
                OUT_SAL_MATERNIDADE = 0;
            END
            VSOMA_EMP = VSOMA_EMP + OUT_EMPRESA_EXATO;
            VSOMA_TERC = VSOMA_TERC + OUT_TERCEIROS_EXATO;
            VSOMA_SAT = VSOMA_SAT + OUT_SAT_RAT_EXATO;
            OUT_EMPRESA = CAST(VSOMA_EMP AS NUMERIC(18,2)) - VDADO_EMP;
            OUT_TERCEIROS = CAST(VSOMA_TERC AS NUMERIC(18,2)) - VDADO_TERC;
            OUT_SAT_RAT = CAST(VSOMA_SAT AS NUMERIC(18,2)) - VDADO_SAT;
            VDADO_EMP = VDADO_EMP + OUT_EMPRESA;
            VDADO_TERC = VDADO_TERC + OUT_TERCEIROS;
            VDADO_SAT = VDADO_SAT + OUT_SAT_RAT;
            OUT_LIQUIDO = OUT_DESCONTO + OUT_EMPRESA - OUT_SAL_FAMILIA + OUT_TERCEIROS + OUT_SAT_RAT;
            SUSPEND;
            VLINHA = VLINHA + 1;
        END
    END
END^

SET TERM ; ^

-- The GPS of an establishment for a month and movement (1 or 132) and a
-- collection code: the per-employee INSS of FO_SP_REL_CONF_INSS summed into
-- one slip, or, for code 150 with IN_OPCAO150 = 1, one slip per service
-- taker's registration (its identifier). Each contribution of a slip
-- (employer share, third parties, SAT/RAT) is its rate of the slip's total
-- base, rounded once. Per slip: the INSS value (net less
-- third parties, plus the small amount carried from earlier months, less
-- the retention on the invoices of its service takers, plus the employer
-- amounts on the self-employed and carriers' bases typed on the screen,
-- less the maternity compensation when asked), the other entities, the
-- gross and net, the total to pay and the amount carried when that total is
-- not above 10.00. Each slip's FO_INSS_MES row is written anew and returned;
-- after the last, the company's accounting-integration rows 1 to 3 receive
-- the employer share, third parties and SAT/RAT of all slips. The caller
-- reads every row, so that everything is written.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_GPS (
    IN_ANO SMALLINT,
    IN_MES SMALLINT,
    IN_FILIAL INTEGER,
    IN_FOLHA SMALLINT,
    IN_CODIGO SMALLINT,
    IN_OPCAO150 SMALLINT,
    IN_VALOR_ACUMULADO MOEDA,
    IN_AUTONOMOS MOEDA,
    IN_TRANSPORTADORES MOEDA,
    IN_REEMBOLSO_SM MOEDA,
    IN_VALOR_DEZ MOEDA,
    IN_REEMB_SM SMALLINT,
    IN_VENCIMENTO DATE,
    IN_JUROSMULTA MOEDA)
RETURNS (
    OUT_NOME VARCHAR(100),
    OUT_FONE VARCHAR(20),
    OUT_ENDERECO_NR VARCHAR(120),
    OUT_BAIRRO VARCHAR(60),
    OUT_CEP VARCHAR(10),
    OUT_CIDADE_UF VARCHAR(60),
    OUT_COD_PAGAMENTO VARCHAR(4),
    OUT_COMPETENCIA VARCHAR(7),
    OUT_OUTRAS_ENTIDADES MOEDA,
    OUT_VALOR_INSS MOEDA,
    OUT_DEP VARCHAR(30),
    OUT_IDENTIFICADOR VARCHAR(20))
AS
DECLARE VARIABLE VDATA DATE;
DECLARE VARIABLE VEMPRESA INTEGER;
DECLARE VARIABLE VCNPJ VARCHAR(20);
DECLARE VARIABLE VPERCAUT NUMERIC(15,4);
DECLARE VARIABLE VGRUPO VARCHAR(20);
DECLARE VARIABLE VTERC MOEDA;
DECLARE VARIABLE VEMP MOEDA;
DECLARE VARIABLE VSAT MOEDA;
DECLARE VARIABLE VSALMAT MOEDA;
DECLARE VARIABLE VDESC MOEDA;
DECLARE VARIABLE VSALFAM MOEDA;
DECLARE VARIABLE VRETIDO MOEDA;
DECLARE VARIABLE VAUT MOEDA;
DECLARE VARIABLE VTRA MOEDA;
DECLARE VARIABLE VREEMB MOEDA;
DECLARE VARIABLE VCOMP MOEDA;
DECLARE VARIABLE VBRUTO MOEDA;
DECLARE VARIABLE VLIQUIDO MOEDA;
DECLARE VARIABLE VJUROS MOEDA;
DECLARE VARIABLE VRECOLHER MOEDA;
DECLARE VARIABLE VACUM MOEDA;
DECLARE VARIABLE VTOTEMP MOEDA = 0;
DECLARE VARIABLE VTOTTERC MOEDA = 0;
DECLARE VARIABLE VTOTSAT MOEDA = 0;
BEGIN
    VDATA = CAST(IN_ANO || '-' || IN_MES || '-1' AS DATE);
    VJUROS = COALESCE(IN_JUROSMULTA, 0);
    VREEMB = COALESCE(IN_REEMBOLSO_SM, 0);
    SELECT OUT_ID_EMPRESA, OUT_NOME, OUT_FONE, OUT_ENDERECO_NR, OUT_BAIRRO, OUT_CEP, OUT_CIDADE_UF,
           OUT_COD_PAGAMENTO, OUT_COMPETENCIA, OUT_IDENTIFICADOR, OUT_PERC_EMP_AUT
      FROM FO_SP_GPS_CABECALHO(:IN_ANO, :IN_MES, :IN_FILIAL, :IN_FOLHA)
      INTO VEMPRESA, OUT_NOME, OUT_FONE, OUT_ENDERECO_NR, OUT_BAIRRO, OUT_CEP, OUT_CIDADE_UF,
           OUT_COD_PAGAMENTO, OUT_COMPETENCIA, VCNPJ, VPERCAUT;

    FOR SELECT IIF(:IN_OPCAO150 = 1, COALESCE(C.OUT_DEP_INSCRICAO, ''), ''),
               SUM(C.OUT_TERCEIROS_EXATO), SUM(C.OUT_EMPRESA_EXATO), SUM(C.OUT_SAT_RAT_EXATO),
               SUM(C.OUT_SAL_MATERNIDADE), SUM(C.OUT_DESCONTO), SUM(C.OUT_SAL_FAMILIA)
          FROM FO_SP_REL_CONF_INSS(:IN_ANO, :IN_MES, :IN_FILIAL, :IN_FOLHA, :IN_CODIGO, :IN_OPCAO150, 0) C
         GROUP BY 1
         ORDER BY 1
          INTO VGRUPO, VTERC, VEMP, VSAT, VSALMAT, VDESC, VSALFAM
    DO
    BEGIN
        OUT_DEP = '';
        OUT_IDENTIFICADOR = IIF(IN_OPCAO150 = 1, VGRUPO, VCNPJ);
        -- each contribution is its rate of the slip's total base, rounded
        -- once (the unrounded shares summed, rounded as they are stored)
        OUT_VALOR_INSS = VDESC + VEMP - VSALFAM + VSAT + COALESCE(IN_VALOR_DEZ, 0);

        VRETIDO = 0;
        IF (IN_CODIGO = 150) THEN
        BEGIN
            -- one slip per service taker: the invoices of its own takers;
            -- a single slip: all of them
            SELECT COALESCE(SUM(N.RETVBA * N.RETPRE / 100), 0)
              FROM FO_NOTAS_SERVICO N
              JOIN FO_DEPARTAMENTOS D ON D.ID_EMPRESA = N.ID_EMPRESA AND D.DEPCOD = N.RETDEP
             WHERE N.ID_EMPRESA = :VEMPRESA
               AND EXTRACT(YEAR FROM N.RETEMI) = :IN_ANO
               AND EXTRACT(MONTH FROM N.RETEMI) = :IN_MES
               AND D.DEPPRI = 150
               AND (:IN_OPCAO150 <> 1 OR COALESCE(D.DEPMAT, '') = :VGRUPO)
              INTO VRETIDO;
            OUT_VALOR_INSS = OUT_VALOR_INSS - VRETIDO;
        END

        VAUT = COALESCE(IN_AUTONOMOS, 0) * VPERCAUT / 100;
        VTRA = COALESCE(IN_TRANSPORTADORES, 0) * VPERCAUT / 100;
        OUT_VALOR_INSS = OUT_VALOR_INSS + VAUT + VTRA;

        VCOMP = 0;
        IF (IN_REEMB_SM = 1) THEN
        BEGIN
            IF (VREEMB + VSALMAT > OUT_VALOR_INSS) THEN
            BEGIN
                -- a value already below zero (retention above the INSS) is
                -- no compensation
                VCOMP = MAXVALUE(OUT_VALOR_INSS, 0);
                OUT_VALOR_INSS = 0;
            END
            ELSE
            BEGIN
                VCOMP = VREEMB + VSALMAT;
                OUT_VALOR_INSS = OUT_VALOR_INSS - VCOMP;
            END
        END

        OUT_OUTRAS_ENTIDADES = VTERC + COALESCE(IN_TRANSPORTADORES, 0) * 0.20 * 2.50 / 100;
        VBRUTO = VEMP + VDESC + VSAT + VSALFAM - VRETIDO + VAUT + VTRA;
        VLIQUIDO = IIF(IN_REEMB_SM = 1, VBRUTO - (VREEMB + VSALMAT), VBRUTO);
        VRECOLHER = OUT_VALOR_INSS + OUT_OUTRAS_ENTIDADES + VJUROS;
        VACUM = IIF(VRECOLHER > 10, 0, VRECOLHER);

        DELETE FROM FO_INSS_MES
         WHERE ID_FILIAL = :IN_FILIAL AND MOVIMENTO = :VDATA AND CODIGO = :IN_CODIGO
           AND COALESCE(DEP, '') = :OUT_DEP AND COALESCE(IDENTIFICADOR, '') = COALESCE(:OUT_IDENTIFICADOR, '')
           AND FOLHA = :IN_FOLHA;
        INSERT INTO FO_INSS_MES (ID_INSS_MES, ID_EMPRESA, ID_FILIAL, MOVIMENTO, TOT_EMPRESA, TOT_DESCONTO, TOT_SAT_RAT,
                                 TOT_SAL_FAM, TOT_BRUTO, TOT_SAL_MAT, TOT_LIQUIDO, TOT_REEMBOLSA_SM, TOT_TERCEIRO,
                                 TOT_ANT_SM, TOT_AUT_AD, TOT_TRA_AD, TOT_RECOLHER, TOT_ACUM_DEZ, REEMBOLSA_SM, CODIGO,
                                 DEP, IDENTIFICADOR, VLR_AUT_AD, VLR_TRA_AD, JUROSMULTA, VENCIMENTO, FOLHA, TOT_RETIDO)
        VALUES (GEN_ID(GEN_ID_FO_MOV, 1), :VEMPRESA, :IN_FILIAL, :VDATA, :VEMP, :VDESC, :VSAT,
                :VSALFAM, :VBRUTO, :VSALMAT, :VLIQUIDO, :VCOMP, :OUT_OUTRAS_ENTIDADES,
                :VREEMB, COALESCE(:IN_AUTONOMOS, 0), COALESCE(:IN_TRANSPORTADORES, 0), :VRECOLHER, :VACUM,
                :IN_REEMB_SM, :IN_CODIGO, :OUT_DEP, :OUT_IDENTIFICADOR, :VAUT, :VTRA, :VJUROS, :IN_VENCIMENTO,
                :IN_FOLHA, :VRETIDO);

        VTOTEMP = VTOTEMP + VEMP;
        VTOTTERC = VTOTTERC + OUT_OUTRAS_ENTIDADES;
        VTOTSAT = VTOTSAT + VSAT;
        SUSPEND;
    END

    UPDATE FO_INT_CONTABIL SET VALOR = :VTOTEMP, MOVIMENTO = :IN_FOLHA
     WHERE ID_EMPRESA = :VEMPRESA AND ID_EVENTO_INTEG = 1;
    UPDATE FO_INT_CONTABIL SET VALOR = :VTOTTERC, MOVIMENTO = :IN_FOLHA
     WHERE ID_EMPRESA = :VEMPRESA AND ID_EVENTO_INTEG = 2;
    UPDATE FO_INT_CONTABIL SET VALOR = :VTOTSAT, MOVIMENTO = :IN_FOLHA
     WHERE ID_EMPRESA = :VEMPRESA AND ID_EVENTO_INTEG = 3;
END^

SET TERM ; ^
