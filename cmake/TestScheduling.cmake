# How ctest places the tests of the directory that includes this file (scripts/test-jobs.sh gives
# ctest two slots per core). A test takes two slots; one that mostly waits on sockets, child
# processes or timers is labelled "io" and takes one, so those overlap with the rest. The costs
# start the longest tests first, so a run on a fresh build does not end waiting on one of them.
set(BRINDLEX_IO_BOUND_TESTS
  store.tst_DelayedInvoker
  server.tst_PortForwarder server.tst_ServerConnection server.tst_ServerRequests
  peer.tst_DNetManager peer.tst_DNetManagerCapacity peer.tst_DNetManagerChildren
  peer.tst_PeerConnectionStorm peer.tst_PeerConnections peer.tst_PeerFraming peer.tst_PeerHostile
  peer.tst_PeerMessageSenders peer.tst_PeerQueue peer.tst_Survival
  shares.tst_SearchReplyBytes shares.tst_SharedFoldersManager
  transfers.tst_DownloadNegotiation transfers.tst_DownloadTask transfers.tst_TransferTimers
  transfers.tst_UploadAdmission transfers.tst_UploadSlots transfers.tst_UploadTask
  platform.tst_DesktopSeams
  widgets.tst_TabWidget
  views.tst_DownloadFilesInFolderDialog views.tst_ExcludedExtensionsDialog
  views.tst_TransfersCompletion views.tst_TransfersEndToEnd
  app.tst_Application app.tst_AwayManager app.tst_BrindlexBinary app.tst_ClientData
  app.tst_LoginOptions)
# Seconds each took on two cores; only the order of starting depends on them.
set(BRINDLEX_TEST_COSTS
  peer.tst_PeerHostile 70 peer.tst_PeerMessageHandling 20 app.tst_BrindlexBinary 13
  peer.tst_PeerConnectionStorm 13 views.tst_TransfersEndToEnd 8
  harness.tst_HarnessPeerMessages 18)

get_directory_property(brindlex_dir_tests TESTS)
foreach(test ${brindlex_dir_tests})
  if(test IN_LIST BRINDLEX_IO_BOUND_TESTS)
    set_property(TEST ${test} APPEND PROPERTY LABELS io)
    set_tests_properties(${test} PROPERTIES PROCESSORS 1)
  else()
    set_tests_properties(${test} PROPERTIES PROCESSORS 2)
  endif()
  list(FIND BRINDLEX_TEST_COSTS ${test} at)
  if(at GREATER -1)
    math(EXPR at "${at} + 1")
    list(GET BRINDLEX_TEST_COSTS ${at} cost)
    set_tests_properties(${test} PROPERTIES COST ${cost})
  endif()
endforeach()
# The real binary with its own X server, keyring and harness peers is timed by the desktop
# services it starts; it runs alone so that no other test starves them.
if(TEST app.tst_BrindlexBinary)
  set_tests_properties(app.tst_BrindlexBinary PROPERTIES RUN_SERIAL ON)
endif()
if(TEST app.tst_BrindlexBinaryToolbars)
  set_tests_properties(app.tst_BrindlexBinaryToolbars PROPERTIES RUN_SERIAL ON)
endif()
