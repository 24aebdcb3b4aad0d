-- An amount in Portuguese words, in capitals, with "REAL" / "REAIS" and,
-- when CENTS is "S" (or empty), the cents ("UM CENTAVO", "E CINQUENTA
-- CENTAVOS"). 0 gives "ZERO"; a negative amount is written as its absolute
-- value. Up to 999 billions.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FU_EXTENSO (
    VALOR NUMERIC(18,2),
    CENTS CHAR(1))
RETURNS (
    VALOREXTENSO VARCHAR(500))
AS
    -- 1 to 999 in words ("CEM", "CENTO E UM", "DUZENTOS E DEZ").
    DECLARE FUNCTION CENTENA (N INTEGER) RETURNS VARCHAR(100)
    AS
        DECLARE VARIABLE C INTEGER;
        DECLARE VARIABLE D INTEGER;
        DECLARE VARIABLE U INTEGER;
        DECLARE VARIABLE R VARCHAR(100) = '';
        DECLARE VARIABLE DU VARCHAR(40) = '';
    BEGIN
        IF (N = 100) THEN RETURN 'CEM';
        C = N / 100;
        D = MOD(N, 100) / 10;
        U = MOD(N, 10);
        R = TRIM(DECODE(C, 1, 'CENTO', 2, 'DUZENTOS', 3, 'TREZENTOS', 4, 'QUATROCENTOS', 5, 'QUINHENTOS',
                   6, 'SEISCENTOS', 7, 'SETECENTOS', 8, 'OITOCENTOS', 9, 'NOVECENTOS', ''));
        IF (D = 1) THEN
            DU = TRIM(DECODE(U, 0, 'DEZ', 1, 'ONZE', 2, 'DOZE', 3, 'TREZE', 4, 'QUATORZE', 5, 'QUINZE',
                        6, 'DEZESSEIS', 7, 'DEZESSETE', 8, 'DEZOITO', 'DEZENOVE'));
        ELSE
        BEGIN
            DU = TRIM(DECODE(D, 2, 'VINTE', 3, 'TRINTA', 4, 'QUARENTA', 5, 'CINQUENTA', 6, 'SESSENTA',
                        7, 'SETENTA', 8, 'OITENTA', 9, 'NOVENTA', ''));
            IF (U > 0) THEN
            BEGIN
                IF (DU <> '') THEN DU = DU || ' E ';
                DU = DU || TRIM(DECODE(U, 1, 'UM', 2, 'DOIS', 3, 'TRÊS', 4, 'QUATRO', 5, 'CINCO', 6, 'SEIS',
                                       7, 'SETE', 8, 'OITO', 'NOVE'));
            END
        END
        IF (R <> '' AND DU <> '') THEN R = R || ' E ' || DU;
        ELSE R = R || DU;
        RETURN R;
    END

    DECLARE VARIABLE VABS NUMERIC(18,2);
    DECLARE VARIABLE VINTEIRO BIGINT;
    DECLARE VARIABLE VCENTAVOS INTEGER;
    DECLARE VARIABLE VGRUPO INTEGER;
    DECLARE VARIABLE VNIVEL INTEGER;
    DECLARE VARIABLE VRESTO BIGINT;
    DECLARE VARIABLE VTEXTO VARCHAR(100);
    DECLARE VARIABLE VINT VARCHAR(400) = '';
    DECLARE VARIABLE VBAIXO INTEGER = 0;
    DECLARE VARIABLE VPARTES INTEGER = 0;
BEGIN
    VABS = ABS(COALESCE(VALOR, 0));
    VINTEIRO = TRUNC(VABS);
    VCENTAVOS = CAST((VABS - VINTEIRO) * 100 AS INTEGER);
    IF (CENTS IS NULL OR TRIM(CENTS) = '' OR UPPER(CENTS) = 'S') THEN CENTS = 'S';
    ELSE CENTS = 'N';

    -- The groups of three digits, from the units up; the lowest group that is
    -- not zero joins the one above it with " E " when it is below 100 or a
    -- whole hundred ("MIL E UM", "MIL E DUZENTOS", "UM MILHÃO E DUZENTOS
    -- MIL"), the others with a blank ("MIL DUZENTOS E TRINTA").
    VRESTO = VINTEIRO;
    VNIVEL = 0;
    WHILE (VRESTO > 0) DO
    BEGIN
        VGRUPO = MOD(VRESTO, 1000);
        VRESTO = VRESTO / 1000;
        IF (VGRUPO > 0) THEN
        BEGIN
            IF (VNIVEL = 0) THEN VTEXTO = CENTENA(VGRUPO);
            ELSE IF (VNIVEL = 1 AND VGRUPO = 1) THEN VTEXTO = 'MIL';
            ELSE IF (VNIVEL = 1) THEN VTEXTO = CENTENA(VGRUPO) || ' MIL';
            ELSE IF (VNIVEL = 2) THEN VTEXTO = TRIM(CENTENA(VGRUPO) || IIF(VGRUPO = 1, ' MILHÃO', ' MILHÕES'));
            ELSE VTEXTO = TRIM(CENTENA(VGRUPO) || IIF(VGRUPO = 1, ' BILHÃO', ' BILHÕES'));
            IF (VPARTES = 0) THEN VINT = VTEXTO;
            ELSE IF (VPARTES = 1 AND (VBAIXO < 100 OR MOD(VBAIXO, 100) = 0)) THEN VINT = VTEXTO || ' E ' || VINT;
            ELSE VINT = VTEXTO || ' ' || VINT;
            IF (VPARTES = 0) THEN VBAIXO = VGRUPO;
            VPARTES = VPARTES + 1;
        END
        VNIVEL = VNIVEL + 1;
    END

    IF (VINTEIRO = 0 AND (VCENTAVOS = 0 OR CENTS = 'N')) THEN
    BEGIN
        VALOREXTENSO = 'ZERO';
        SUSPEND;
        EXIT;
    END

    VALOREXTENSO = '';
    IF (VINTEIRO > 0) THEN
    BEGIN
        IF (VINTEIRO = 1) THEN VALOREXTENSO = 'UM REAL';
        -- Whole millions and billions take "DE": "UM MILHÃO DE REAIS".
        ELSE IF (MOD(VINTEIRO, 1000000) = 0) THEN VALOREXTENSO = VINT || ' DE REAIS';
        ELSE VALOREXTENSO = VINT || ' REAIS';
    END
    IF (CENTS = 'S' AND VCENTAVOS > 0) THEN
    BEGIN
        IF (VALOREXTENSO <> '') THEN VALOREXTENSO = VALOREXTENSO || ' E ';
        VALOREXTENSO = VALOREXTENSO || CENTENA(VCENTAVOS) || ' CENTAVO';
        IF (VCENTAVOS > 1) THEN VALOREXTENSO = VALOREXTENSO || 'S';
    END
    SUSPEND;
END^

SET TERM ; ^
