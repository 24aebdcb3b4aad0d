-- The complete acquisition periods of a termination on the termination
-- form, each on its own lines (CLT art. 477 § 2: the receipt discharges the
-- parcels it names, one by one): called by FO_SP_REL_TERMORESCICAO for the
-- month's earnings 27 (the vacation of the complete periods), 75 (their
-- doubling), 39 (the third of 27, 28 and 79) and 76 (the doubling's third),
-- with the work id, the last sequence used, and the field (ID_RUBRICA) and
-- field code (CAMPO) the row would print. OUT_FEITO 1: the row is printed here (27 writes the field-66
-- lines; 39, or 76 when there is no 39, the field-68 lines) or inside
-- those lines (75, 76); the caller prints nothing of it. OUT_FEITO 0: the
-- caller prints the row as it is. OUT_SEQ is the last sequence used.
--
-- The periods are those the termination kept (FO_RESC_FERIAS_PERIODOS),
-- oldest first. Each period is one line of field 66 ("66.1", "66.2"...; a
-- single line prints the field whole, "66"): its share of 27 with its share
-- of 75 inside, named by the period ("... EM DOBRO" when doubled). Its
-- third is one line of field 68 (its share of 39 and of 76), and the third
-- of the proportional vacation (28 and 79) the next. The shares are in
-- proportion (27 by the periods' values, 75 and 76 by their doublings, 39
-- by 27's shares against 28 + 79), each rounded to the cent, and the last
-- line of each takes the remainder: the lines add up to the rubrics to the
-- cent. Periods that do not add up to the month's 27 and 75 (a 27 the clerk
-- typed, rows of another calculation) split nothing: every row prints as
-- it is, as does a termination calculated before the periods were kept.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_REL_TERMORESCICAO_FERIAS (
    IN_ID_TEMP INTEGER,
    IN_SEQ SMALLINT,
    IN_ANO SMALLINT,
    IN_MES SMALLINT,
    IN_ID_FUNCIONARIO INTEGER,
    IN_PROCOD SMALLINT,
    IN_RUBRICA VARCHAR(21),
    IN_CAMPO VARCHAR(12),
    IN_NOME VARCHAR(100))
RETURNS (
    OUT_SEQ SMALLINT,
    OUT_FEITO SMALLINT)
AS
    -- a month's movement-1 earning (0 when none)
    DECLARE FUNCTION RUBRICA (IN_ID INTEGER, IN_A SMALLINT, IN_M SMALLINT, IN_COD SMALLINT)
    RETURNS MOEDA
    AS
    DECLARE VARIABLE V MOEDA;
    BEGIN
        V = NULL;
        SELECT VALOR FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :IN_ID AND ANO = :IN_A AND MES = :IN_M AND MOVIMENTO = 1 AND PROCOD = :IN_COD
          INTO V;
        RETURN COALESCE(V, 0);
    END

    -- a date as the form prints it, "01/02/2022"
    DECLARE FUNCTION DIA (IN_DATA DATE)
    RETURNS VARCHAR(10)
    AS
    BEGIN
        RETURN LPAD(EXTRACT(DAY FROM IN_DATA), 2, '0') || '/' || LPAD(EXTRACT(MONTH FROM IN_DATA), 2, '0') || '/'
               || EXTRACT(YEAR FROM IN_DATA);
    END

DECLARE VARIABLE VN INTEGER;
DECLARE VARIABLE VDOBRADOS INTEGER;
DECLARE VARIABLE VSOMA MOEDA;
DECLARE VARIABLE VSOMA_DOBRO MOEDA;
DECLARE VARIABLE V27 MOEDA;
DECLARE VARIABLE V75 MOEDA;
DECLARE VARIABLE V39 MOEDA;
DECLARE VARIABLE V76 MOEDA;
DECLARE VARIABLE VPROPORCIONAL MOEDA;
DECLARE VARIABLE VINICIO DATE;
DECLARE VARIABLE VFIM DATE;
DECLARE VARIABLE VVALOR MOEDA;
DECLARE VARIABLE VDOBRO MOEDA;
DECLARE VARIABLE VI INTEGER;
DECLARE VARIABLE VJ INTEGER;
DECLARE VARIABLE VA MOEDA;
DECLARE VARIABLE VB MOEDA;
DECLARE VARIABLE VC MOEDA;
DECLARE VARIABLE VE MOEDA;
DECLARE VARIABLE VSOMA_A MOEDA;
DECLARE VARIABLE VSOMA_B MOEDA;
DECLARE VARIABLE VSOMA_C MOEDA;
DECLARE VARIABLE VSOMA_E MOEDA;
DECLARE VARIABLE VLINHA MOEDA;
DECLARE VARIABLE VLINHAS INTEGER;
DECLARE VARIABLE VCAMPO VARCHAR(12);
DECLARE VARIABLE VNOME VARCHAR(100);
BEGIN
    OUT_SEQ = IN_SEQ;
    OUT_FEITO = 0;
    -- the periods kept, each at its value in cents
    SELECT COUNT(*), COALESCE(SUM(CAST(VALOR AS MOEDA)), 0), COALESCE(SUM(CAST(DOBRO AS MOEDA)), 0),
           COUNT(NULLIF(CAST(DOBRO AS MOEDA), 0))
      FROM FO_RESC_FERIAS_PERIODOS
     WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :IN_ANO AND MES = :IN_MES
      INTO VN, VSOMA, VSOMA_DOBRO, VDOBRADOS;
    IF (VN = 0 OR VSOMA <= 0) THEN
    BEGIN
        SUSPEND;
        EXIT;
    END
    V27 = RUBRICA(IN_ID_FUNCIONARIO, IN_ANO, IN_MES, 27);
    V75 = RUBRICA(IN_ID_FUNCIONARIO, IN_ANO, IN_MES, 75);
    -- they must be what the month holds: the sums, rounded once, are 27 and
    -- (with a doubling) 75
    IF ((SELECT ROUND(SUM(VALOR), 2) FROM FO_RESC_FERIAS_PERIODOS
          WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :IN_ANO AND MES = :IN_MES) <> V27
        OR (VDOBRADOS > 0 AND (SELECT ROUND(SUM(DOBRO), 2) FROM FO_RESC_FERIAS_PERIODOS
                                WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :IN_ANO AND MES = :IN_MES) <> V75)
        -- no doubling kept: a 75 or 76 of the month is none of these periods'
        OR (VDOBRADOS = 0 AND IN_PROCOD IN (75, 76))) THEN
    BEGIN
        SUSPEND;
        EXIT;
    END
    V39 = RUBRICA(IN_ID_FUNCIONARIO, IN_ANO, IN_MES, 39);
    V76 = IIF(VDOBRADOS > 0, RUBRICA(IN_ID_FUNCIONARIO, IN_ANO, IN_MES, 76), 0);
    VPROPORCIONAL = RUBRICA(IN_ID_FUNCIONARIO, IN_ANO, IN_MES, 28) + RUBRICA(IN_ID_FUNCIONARIO, IN_ANO, IN_MES, 79);
    OUT_FEITO = 1;
    -- printed inside the lines of 27 (75) or of 39 (76, when there is a 39)
    IF (IN_PROCOD = 75 OR (IN_PROCOD = 76 AND V39 <> 0)) THEN
    BEGIN
        SUSPEND;
        EXIT;
    END

    -- the field the lines share: the row's field without a sub-field
    VCAMPO = IIF(POSITION('.' IN IN_CAMPO) > 0, LEFT(IN_CAMPO, POSITION('.' IN IN_CAMPO) - 1), IN_CAMPO);
    VI = 0; VJ = 0; VLINHAS = 0;
    VSOMA_A = 0; VSOMA_B = 0; VSOMA_C = 0; VSOMA_E = 0;
    FOR SELECT INICIO, FIM, CAST(VALOR AS MOEDA), CAST(DOBRO AS MOEDA) FROM FO_RESC_FERIAS_PERIODOS
         WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :IN_ANO AND MES = :IN_MES
         ORDER BY INICIO
          INTO VINICIO, VFIM, VVALOR, VDOBRO
    DO
    BEGIN
        VI = VI + 1;
        -- the period's share of 27
        VA = IIF(VI < VN, ROUND(V27 * VVALOR / VSOMA, 2), V27 - VSOMA_A);
        VSOMA_A = VSOMA_A + VA;
        -- of 75 and 76, when doubled
        VB = 0; VE = 0;
        IF (VDOBRO <> 0) THEN
        BEGIN
            VJ = VJ + 1;
            VB = IIF(VJ < VDOBRADOS, ROUND(V75 * VDOBRO / VSOMA_DOBRO, 2), V75 - VSOMA_B);
            VE = IIF(VJ < VDOBRADOS, ROUND(V76 * VDOBRO / VSOMA_DOBRO, 2), V76 - VSOMA_E);
            VSOMA_B = VSOMA_B + VB;
            VSOMA_E = VSOMA_E + VE;
        END
        -- of 39, by its share of 27 against 27 + 28 + 79 (the last period
        -- takes the rest when nothing proportional follows)
        VC = IIF(VI = VN AND VPROPORCIONAL = 0, V39 - VSOMA_C, ROUND(V39 * VA / (V27 + VPROPORCIONAL), 2));
        VSOMA_C = VSOMA_C + VC;
        VNOME = 'FÉRIAS VENCIDAS PER. AQUISITIVO ' || DIA(VINICIO) || ' A ' || DIA(VFIM);
        IF (VDOBRO <> 0) THEN
            VNOME = VNOME || ' EM DOBRO';
        IF (IN_PROCOD = 27) THEN
            VLINHA = VA + VB;
        ELSE
        BEGIN
            VLINHA = VC + VE;
            VNOME = '1/3 ' || VNOME;
        END
        IF (VLINHA <> 0) THEN
        BEGIN
            VLINHAS = VLINHAS + 1;
            OUT_SEQ = OUT_SEQ + 1;
            EXECUTE PROCEDURE FO_SP_REL_TERMORESCICAO_INS(:IN_ID_TEMP, :OUT_SEQ, :IN_RUBRICA, :IN_PROCOD, :VNOME,
                :VLINHA, 'C', :VCAMPO || '.' || :VLINHAS);
        END
    END
    -- the third of the proportional vacation
    IF (IN_PROCOD <> 27 AND V39 - VSOMA_C <> 0) THEN
    BEGIN
        VLINHAS = VLINHAS + 1;
        OUT_SEQ = OUT_SEQ + 1;
        EXECUTE PROCEDURE FO_SP_REL_TERMORESCICAO_INS(:IN_ID_TEMP, :OUT_SEQ, :IN_RUBRICA, :IN_PROCOD, :IN_NOME,
            :V39 - :VSOMA_C, 'C', :VCAMPO || '.' || :VLINHAS);
    END
    -- a single line prints the field whole
    IF (VLINHAS = 1) THEN
        UPDATE FO_TEMP_RESCISAO SET CAMPO = :VCAMPO WHERE ID_TEMP = :IN_ID_TEMP AND ID_SEQ = :OUT_SEQ;
    SUSPEND;
END^

SET TERM ; ^
