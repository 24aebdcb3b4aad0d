-- The INSS of an establishment employee by employee, for the employees in
-- force on the month's first day whose department in force has the
-- collection code IN_CODIGO: base, contribution salary, rate and
-- deduction of the movement (132: the 13th salary's 916, 920 and 504; else
-- 909, 923 and 501), family allowance (4), maternity salary (6, none for
-- the directors 721 and 722), the employer share (none for the cooperative
-- members 731 and 734; 3 % under regime 5, else the FPAS rate), third
-- parties and SAT/RAT (the work-accident rate times FAP, an empty or zero
-- FAP being 1, plus the harmful-agent rate of FUNVEM; none for the
-- self-employed, directors and cooperative members) and the net to collect;
-- from August 2020 the employer share, third parties and SAT/RAT leave the
-- maternity pay out of their base. A 13th salary paid on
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
DECLARE VARIABLE VBASE_PATRONAL MOEDA;
BEGIN
    VDATA = CAST(IN_ANO || '-' || IN_MES || '-1' AS DATE);
    SELECT COALESCE(F.PERC_FPAS, 0), COALESCE(F.PERC_TERCEIROS, 0), COALESCE(F.PERC_ACIDENTE_TRABALHO, 0),
           IIF(COALESCE(F.PERC_FAP, 0) > 0, F.PERC_FAP, 1), COALESCE(E.FEDTIPOTRIBUTACAO, 0)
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

        IF (VCAT IN ('721', '722')) THEN
            OUT_SAL_MATERNIDADE = 0;
        -- the employer's contributions stand on the base less the maternity
        -- pay from August 2020 (STF, RE 576.967, Tema 72, judged on
        -- 05/08/2020; the third parties likewise, PGFN Parecer SEI
        -- 18.361/2020/ME); the woman's own contribution keeps it
        VBASE_PATRONAL = OUT_BASE;
        IF (IN_ANO * 100 + IN_MES >= 202008) THEN
            VBASE_PATRONAL = MAXVALUE(OUT_BASE - OUT_SAL_MATERNIDADE, 0);
        IF (VCAT IN ('731', '734')) THEN
            OUT_EMPRESA_EXATO = 0;
        ELSE IF (VREGIME = 5) THEN
            OUT_EMPRESA_EXATO = VBASE_PATRONAL * 0.03;
        ELSE
            OUT_EMPRESA_EXATO = VBASE_PATRONAL * VFPAS * 0.01;
        IF (VCAT IN ('701', '711', '721', '722', '731', '734')) THEN
        BEGIN
            OUT_TERCEIROS_EXATO = 0;
            OUT_SAT_RAT_EXATO = 0;
        END
        ELSE
        BEGIN
            OUT_TERCEIROS_EXATO = VBASE_PATRONAL * VTERCEIROS * 0.01;
            OUT_SAT_RAT_EXATO = VBASE_PATRONAL * VRAT * VFAP * 0.01 + VBASE_PATRONAL * VNOCIVO;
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
