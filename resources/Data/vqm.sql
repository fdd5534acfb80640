-- The draw database "Data/vqm.db": schema and built-in content. The program builds a new
-- database from this script when the file is missing.
--
-- Issues are 7-digit texts (year + draw number) compared as text. EndTime is the OLE day serial
-- (days since 1899-12-30, time of day as the fraction); a text date would compare wrongly with
-- serials, so the column takes numbers only. ResultA1 empty or NULL: listed but not drawn yet.
-- Built-in ids stay below the user ranges: lotteries 100001, rules and grade sets 1001.

CREATE TABLE ChinaCanton (
  AreaID INTEGER PRIMARY KEY,
  AreaName TEXT
);

CREATE TABLE LotteryRule (
  RuleID INTEGER PRIMARY KEY,
  RuleName TEXT,
  CodeMin INTEGER,
  CodeMax INTEGER,
  CodeCount INTEGER,
  KjBaseCodeCount INTEGER,
  KjSpecCodeCount INTEGER,
  WantSeqShot INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE LotteryInfo (
  LotteryID INTEGER PRIMARY KEY,
  LotteryName TEXT COLLATE NOCASE,
  TypeID INTEGER,
  LotName TEXT,
  RuleIDA INTEGER,
  RuleIdB INTEGER,
  ResultID INTEGER,
  Active INTEGER NOT NULL DEFAULT 1
);

CREATE TABLE LotteryArea (
  AreaID INTEGER NOT NULL,
  LotteryID INTEGER NOT NULL
);
CREATE INDEX LotteryArea_Lottery ON LotteryArea (LotteryID);

CREATE TABLE LotteryIssue (
  LotteryID INTEGER NOT NULL,
  Issue TEXT NOT NULL,
  EndTime REAL CHECK (EndTime IS NULL OR typeof(EndTime) IN ('real', 'integer')),
  ResultA1 TEXT,
  ResultA2 TEXT,
  Sale INTEGER,
  Count1 INTEGER,
  Bonus1 INTEGER,
  Count2 INTEGER,
  Bonus2 INTEGER,
  Count3 INTEGER,
  Bonus3 INTEGER,
  UNIQUE (LotteryID, Issue)
);
CREATE INDEX LotteryIssue_EndTime ON LotteryIssue (LotteryID, EndTime);

-- Miss statistics per drawn issue and zone; one Miss column for every number 0..60.
CREATE TABLE LotteryStat (
  LotteryID INTEGER NOT NULL,
  Issue TEXT NOT NULL,
  ZoneID INTEGER NOT NULL,
  MissSumA INTEGER,
  InheritNumA INTEGER,
  Miss0 INTEGER,
  Miss1 INTEGER,
  Miss2 INTEGER,
  Miss3 INTEGER,
  Miss4 INTEGER,
  Miss5 INTEGER,
  Miss6 INTEGER,
  Miss7 INTEGER,
  Miss8 INTEGER,
  Miss9 INTEGER,
  Miss10 INTEGER,
  Miss11 INTEGER,
  Miss12 INTEGER,
  Miss13 INTEGER,
  Miss14 INTEGER,
  Miss15 INTEGER,
  Miss16 INTEGER,
  Miss17 INTEGER,
  Miss18 INTEGER,
  Miss19 INTEGER,
  Miss20 INTEGER,
  Miss21 INTEGER,
  Miss22 INTEGER,
  Miss23 INTEGER,
  Miss24 INTEGER,
  Miss25 INTEGER,
  Miss26 INTEGER,
  Miss27 INTEGER,
  Miss28 INTEGER,
  Miss29 INTEGER,
  Miss30 INTEGER,
  Miss31 INTEGER,
  Miss32 INTEGER,
  Miss33 INTEGER,
  Miss34 INTEGER,
  Miss35 INTEGER,
  Miss36 INTEGER,
  Miss37 INTEGER,
  Miss38 INTEGER,
  Miss39 INTEGER,
  Miss40 INTEGER,
  Miss41 INTEGER,
  Miss42 INTEGER,
  Miss43 INTEGER,
  Miss44 INTEGER,
  Miss45 INTEGER,
  Miss46 INTEGER,
  Miss47 INTEGER,
  Miss48 INTEGER,
  Miss49 INTEGER,
  Miss50 INTEGER,
  Miss51 INTEGER,
  Miss52 INTEGER,
  Miss53 INTEGER,
  Miss54 INTEGER,
  Miss55 INTEGER,
  Miss56 INTEGER,
  Miss57 INTEGER,
  Miss58 INTEGER,
  Miss59 INTEGER,
  Miss60 INTEGER,
  UNIQUE (LotteryID, Issue, ZoneID)
);

-- A row's misses depend on every draw before it: any change of a draw drops the lottery's rows
-- from that issue on, and the next reader rebuilds them.
CREATE TRIGGER LotteryIssue_Insert_Stat AFTER INSERT ON LotteryIssue
BEGIN
  DELETE FROM LotteryStat WHERE LotteryID = NEW.LotteryID AND Issue >= NEW.Issue;
END;
CREATE TRIGGER LotteryIssue_Update_Stat AFTER UPDATE OF LotteryID, Issue, ResultA1, ResultA2 ON LotteryIssue
  WHEN OLD.LotteryID IS NOT NEW.LotteryID OR OLD.Issue IS NOT NEW.Issue
    OR OLD.ResultA1 IS NOT NEW.ResultA1 OR OLD.ResultA2 IS NOT NEW.ResultA2
BEGIN
  DELETE FROM LotteryStat WHERE LotteryID = OLD.LotteryID AND Issue >= OLD.Issue;
  DELETE FROM LotteryStat WHERE LotteryID = NEW.LotteryID AND Issue >= NEW.Issue;
END;
CREATE TRIGGER LotteryIssue_Delete_Stat AFTER DELETE ON LotteryIssue
BEGIN
  DELETE FROM LotteryStat WHERE LotteryID = OLD.LotteryID AND Issue >= OLD.Issue;
END;

CREATE TABLE BonusGrade (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  ResultID INTEGER,
  GradeID INTEGER,
  GradeName TEXT,
  GradeMemo TEXT,
  ShotTypeA TEXT,
  GradeBounsMemo TEXT,
  GradeBouns INTEGER
);
CREATE INDEX BonusGrade_Result ON BonusGrade (ResultID);

CREATE TABLE FL_MediaCommend (
  LotteryID INTEGER NOT NULL,
  Issue TEXT NOT NULL,
  MediaName TEXT NOT NULL COLLATE NOCASE,
  Commend TEXT,
  FsCount INTEGER,
  MatchNum INTEGER,
  UNIQUE (LotteryID, Issue, MediaName)
);

CREATE TABLE tmp_ShotQueryResult (
  ChipID INTEGER,
  ChipStr TEXT,
  WinName TEXT,
  WinGrade INTEGER,
  WinBonus INTEGER
);

-- Areas: the nation, and 36, under which user-defined lotteries are listed.
INSERT INTO ChinaCanton (AreaID, AreaName) VALUES (1, '全国');
INSERT INTO ChinaCanton (AreaID, AreaName) VALUES (36, '自定义玩法');

-- 七乐彩: one zone 01-30, 7 numbers a bet, each draw 7 base numbers and 1 special number.
INSERT INTO LotteryRule (RuleID, RuleName, CodeMin, CodeMax, CodeCount, KjBaseCodeCount, KjSpecCodeCount, WantSeqShot)
  VALUES (1, '七乐彩', 1, 30, 7, 7, 1, 0);
INSERT INTO LotteryInfo (LotteryID, LotteryName, TypeID, LotName, RuleIDA, RuleIdB, ResultID, Active)
  VALUES (1, '七乐彩', 1, 'qlc', 1, 0, 1, 1);
INSERT INTO LotteryArea (AreaID, LotteryID) VALUES (1, 1);

-- Grade set 1: the prizes of 七乐彩 (grades 1 to 3 float).
INSERT INTO BonusGrade (ResultID, GradeID, GradeName, GradeMemo, ShotTypeA, GradeBounsMemo, GradeBouns) VALUES
  (1, 1, '一等奖', '选中7个基本号码', '7+0', '浮动奖金', 0),
  (1, 2, '二等奖', '选中6个基本号码及特别号码', '6+1', '浮动奖金', 0),
  (1, 3, '三等奖', '选中6个基本号码', '6+0', '浮动奖金', 0),
  (1, 4, '四等奖', '选中5个基本号码及特别号码', '5+1', '固定奖金200元', 200),
  (1, 5, '五等奖', '选中5个基本号码', '5+0', '固定奖金50元', 50),
  (1, 6, '六等奖', '选中4个基本号码及特别号码', '4+1', '固定奖金10元', 10),
  (1, 7, '七等奖', '选中4个基本号码', '4+0', '固定奖金5元', 5);
